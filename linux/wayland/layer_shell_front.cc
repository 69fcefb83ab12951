#include "linux/wayland/layer_shell_front.h"

#include <qpa/qplatformnativeinterface.h>
#include <wayland-client.h>

#include <QGuiApplication>
#include <QPointer>
#include <QWaylandClientExtensionTemplate>
#include <QWidget>
#include <QWindow>

#include "qwayland-wlr-layer-shell-unstable-v1.h"

namespace kestrune {
namespace {

class LayerShell : public QWaylandClientExtensionTemplate<LayerShell>,
                   public QtWayland::zwlr_layer_shell_v1 {
 public:
  LayerShell() : QWaylandClientExtensionTemplate<LayerShell>(3) {
    // Bound now, from the globals the connection has already announced: the
    // question whether there are layers is answered at start-up.
    initialize();
  }
  ~LayerShell() override {
    if (isInitialized() && QtWayland::zwlr_layer_shell_v1::version() >= 3) destroy();
  }
};

class LayerSurface : public QtWayland::zwlr_layer_surface_v1 {
 public:
  explicit LayerSurface(struct ::zwlr_layer_surface_v1* surface)
      : QtWayland::zwlr_layer_surface_v1(surface) {}
  ~LayerSurface() override { destroy(); }
  bool configured = false;

 protected:
  void zwlr_layer_surface_v1_configure(uint32_t serial, uint32_t, uint32_t) override {
    ack_configure(serial);
    configured = true;
  }
};

class LayerShellFront : public QObject, public FrontLayer {
 public:
  explicit LayerShellFront(std::unique_ptr<LayerShell> shell) : shell_(std::move(shell)) {}

  bool Show(QWidget* window) override {
    if (!shell_->isActive()) return false;
    // Qt gives a window with this hint no role of its own (with the variable
    // set before the first such window): the layer becomes its role.
    window->setWindowFlag(Qt::BypassWindowManagerHint, true);
    if (window_ != window) {
      window_ = window;
      window->installEventFilter(this);
    }
    window->show();
    auto* native = QGuiApplication::platformNativeInterface();
    auto* surface = static_cast<struct ::wl_surface*>(
        native->nativeResourceForWindow("surface", window->windowHandle()));
    auto* display =
        static_cast<struct ::wl_display*>(native->nativeResourceForIntegration("wl_display"));
    if (!surface || !display) return true;
    if (layer_ && surface == surface_) return true;
    layer_.reset();
    surface_ = surface;
    layer_ = std::make_unique<LayerSurface>(
        shell_->get_layer_surface(surface, nullptr, QtWayland::zwlr_layer_shell_v1::layer_overlay,
                                  QStringLiteral("kestrune")));
    layer_->set_size(static_cast<uint32_t>(window->width()),
                     static_cast<uint32_t>(window->height()));
    // No anchor: centred on the output. Exclusive: the keys go here, not
    // to the window in front of which the count runs.
    layer_->set_anchor(0);
    layer_->set_keyboard_interactivity(
        QtWayland::zwlr_layer_surface_v1::keyboard_interactivity_exclusive);
    wl_surface_commit(surface);
    // The compositor's first configure must be acknowledged before Qt
    // attaches the first picture, which it does on the next turn of the
    // event loop.
    for (int round = 0; round < 3 && !layer_->configured; ++round) {
      if (wl_display_roundtrip(display) < 0) break;
    }
    return true;
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // Qt drops a window's surface when it is hidden: the layer goes with it,
    // and the next showing makes both anew.
    if (watched == window_ && event->type() == QEvent::Hide) {
      layer_.reset();
      surface_ = nullptr;
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  std::unique_ptr<LayerShell> shell_;
  std::unique_ptr<LayerSurface> layer_;
  struct ::wl_surface* surface_ = nullptr;
  QPointer<QWidget> window_;
};

}  // namespace

std::unique_ptr<FrontLayer> CreateLayerShellFront() {
  if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) return nullptr;
  qputenv("QT_WAYLAND_USE_BYPASSWINDOWMANAGERHINT", "1");
  auto shell = std::make_unique<LayerShell>();
  if (!shell->isActive()) return nullptr;
  return std::make_unique<LayerShellFront>(std::move(shell));
}

}  // namespace kestrune

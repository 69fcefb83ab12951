/*
 * Brings a window forward on Wayland in two steps: a token is requested from the compositor, then
 * handed back together with the window's surface. Activate only sends the request and returns; the
 * token's value arrives later as an event, which Token passes through its callback to Done, where
 * the activation happens. Each token is kept in tokens_ from its request until just after its
 * answer, so several requests can be open at once.
 */
#include "linux/wayland/xdg_window_activation.h"

#include <qpa/qplatformnativeinterface.h>

#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QWaylandClientExtensionTemplate>
#include <QWidget>
#include <QWindow>
#include <functional>
#include <vector>

#include "qwayland-xdg-activation-v1.h"

namespace kestrune {
namespace {

class Activation : public QWaylandClientExtensionTemplate<Activation>,
                   public QtWayland::xdg_activation_v1 {
 public:
  Activation() : QWaylandClientExtensionTemplate<Activation>(1) { initialize(); }
  ~Activation() override {
    if (isInitialized()) destroy();
  }
};

class Token : public QtWayland::xdg_activation_token_v1 {
 public:
  Token(struct ::xdg_activation_token_v1* token, std::function<void(Token*, const QString&)> done)
      : QtWayland::xdg_activation_token_v1(token), done_(std::move(done)) {}
  ~Token() override { destroy(); }

 protected:
  void xdg_activation_token_v1_done(const QString& token) override { done_(this, token); }

 private:
  std::function<void(Token*, const QString&)> done_;
};

// Null while the window has no native handle yet, so callers test the result before using it.
struct ::wl_surface* SurfaceOf(QWidget* window) {
  if (!window || !window->windowHandle()) return nullptr;
  return static_cast<struct ::wl_surface*>(
      QGuiApplication::platformNativeInterface()->nativeResourceForWindow("surface",
                                                                          window->windowHandle()));
}

class XdgWindowActivation : public QObject, public WindowActivation {
 public:
  explicit XdgWindowActivation(std::unique_ptr<Activation> activation)
      : activation_(std::move(activation)) {}

  void Activate(QWidget* window) override {
    // The answer comes after this call has returned, and the window may be deleted meanwhile: the
    // QPointer then reads null and Done activates nothing.
    QPointer<QWidget> target = window;
    auto owned = std::make_unique<Token>(
        activation_->get_activation_token(),
        [this, target](Token* done, const QString& value) { Done(done, target, value); });
    Token* token = owned.get();
    // The token is the program's own: no input event of its is behind the
    // request, so the desktop decides whether it is worth the focus.
    token->set_app_id(QStringLiteral("kestrune"));
    if (auto* surface = SurfaceOf(window)) token->set_surface(surface);
    // The app id and the surface describe the request, so both are set before the commit that
    // sends it off.
    token->commit();
    tokens_.push_back(std::move(owned));
  }

 private:
  void Done(Token* token, const QPointer<QWidget>& target, const QString& value) {
    if (auto* surface = SurfaceOf(target)) activation_->activate(value, surface);
    // Not inside the token's own event: dropped once it has returned.
    QTimer::singleShot(0, this, [this, token] {
      // The raw pointer is only compared here, never followed.
      std::erase_if(tokens_, [token](const std::unique_ptr<Token>& t) { return t.get() == token; });
    });
  }

  // Declared before tokens_, so it is destroyed after the tokens obtained through it.
  std::unique_ptr<Activation> activation_;
  std::vector<std::unique_ptr<Token>> tokens_;
};

}  // namespace

std::unique_ptr<WindowActivation> CreateXdgWindowActivation() {
  if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) return nullptr;
  auto activation = std::make_unique<Activation>();
  if (!activation->isActive()) return nullptr;
  return std::make_unique<XdgWindowActivation>(std::move(activation));
}

}  // namespace kestrune

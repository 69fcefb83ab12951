#include "linux/wayland/wlr_output_power.h"

#include <qpa/qplatformnativeinterface.h>
#include <wayland-client.h>

#include <QGuiApplication>
#include <QScreen>
#include <QWaylandClientExtensionTemplate>

#include "qwayland-wlr-output-power-management-unstable-v1.h"

namespace kestrune {
namespace {

class OutputPowerManager : public QWaylandClientExtensionTemplate<OutputPowerManager>,
                           public QtWayland::zwlr_output_power_manager_v1 {
 public:
  OutputPowerManager() : QWaylandClientExtensionTemplate<OutputPowerManager>(1) { initialize(); }
  ~OutputPowerManager() override {
    if (isInitialized()) destroy();
  }
};

class OutputPower : public QtWayland::zwlr_output_power_v1 {
 public:
  explicit OutputPower(struct ::zwlr_output_power_v1* power)
      : QtWayland::zwlr_output_power_v1(power) {}
  ~OutputPower() override { destroy(); }
};

class WlrOutputPower : public DisplayPower {
 public:
  explicit WlrOutputPower(std::unique_ptr<OutputPowerManager> manager)
      : manager_(std::move(manager)) {}

  void EnterLowPower() override {
    auto* native = QGuiApplication::platformNativeInterface();
    auto* display =
        static_cast<struct ::wl_display*>(native->nativeResourceForIntegration("wl_display"));
    // One object per output, for this request only: outputs come and go
    // between requests, and the compositor turns an output back on at the
    // next input whether the object lives on or not.
    std::vector<std::unique_ptr<OutputPower>> powers;
    for (QScreen* screen : QGuiApplication::screens()) {
      auto* output =
          static_cast<struct ::wl_output*>(native->nativeResourceForScreen("output", screen));
      if (!output) continue;
      powers.push_back(std::make_unique<OutputPower>(manager_->get_output_power(output)));
      powers.back()->set_mode(QtWayland::zwlr_output_power_v1::mode_off);
    }
    // Sent before the objects go: a destroyed object's requests still reach
    // the compositor in order, but the round trip makes the mode take effect
    // before the program moves on.
    if (display) wl_display_roundtrip(display);
  }

  DisplayRoute Route() override { return {"wlroots output power", ""}; }

 private:
  std::unique_ptr<OutputPowerManager> manager_;
};

}  // namespace

std::unique_ptr<DisplayPower> CreateWlrOutputPower() {
  if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) return nullptr;
  auto manager = std::make_unique<OutputPowerManager>();
  if (!manager->isActive()) return nullptr;
  return std::make_unique<WlrOutputPower>(std::move(manager));
}

}  // namespace kestrune

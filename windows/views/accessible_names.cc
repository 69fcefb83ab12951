#include "windows/views/accessible_names.h"

#include <objbase.h>

#include "windows/services/late_bound_function.h"

namespace kestrune {
namespace {

// Spelled out: the program links no import library of oleacc's, whose
// GUIDs would come with it.
constexpr CLSID kAccPropServices = {
    0xb5f8350b, 0x0548, 0x48b1, {0xa6, 0xee, 0x88, 0xbd, 0x00, 0xb4, 0xa5, 0xe7}};
constexpr IID kIAccPropServices = {
    0x6e26e776, 0x04f0, 0x495d, {0x80, 0xe4, 0x33, 0x30, 0x35, 0x2e, 0x31, 0x69}};
constexpr GUID kAccessibleNameProperty = {
    0x608d3df8, 0x8128, 0x4aa7, {0xa4, 0x28, 0xf5, 0x5e, 0x49, 0x26, 0x72, 0x91}};

}  // namespace

AnnotatedAccessibleNames::~AnnotatedAccessibleNames() {
  if (service_ != nullptr) service_->Release();
}

IAccPropServices* AnnotatedAccessibleNames::Service() {
  if (looked_up_) return service_;
  looked_up_ = true;
  static const LateBoundFunction<decltype(&::CoInitializeEx)> enter_apartment(L"ole32.dll",
                                                                              "CoInitializeEx");
  static const LateBoundFunction<decltype(&::CoCreateInstance)> create(L"ole32.dll",
                                                                       "CoCreateInstance");
  const auto enter = enter_apartment.get();
  const auto make = create.get();
  if (enter == nullptr || make == nullptr) return nullptr;
  // The windows' thread stays in its apartment until the program ends; when
  // it is in one already, this only counts once more.
  enter(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
  void* service = nullptr;
  if (FAILED(make(kAccPropServices, nullptr, CLSCTX_INPROC_SERVER, kIAccPropServices, &service))) {
    return nullptr;
  }
  service_ = static_cast<IAccPropServices*>(service);
  return service_;
}

bool AnnotatedAccessibleNames::Name(HWND window, const std::wstring& name) {
  IAccPropServices* service = Service();
  if (service == nullptr) return false;
  return SUCCEEDED(service->SetHwndPropStr(window, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF,
                                           kAccessibleNameProperty, name.c_str()));
}

void AnnotatedAccessibleNames::Forget(HWND window) {
  if (service_ == nullptr) return;
  const MSAAPROPID properties[] = {kAccessibleNameProperty};
  service_->ClearHwndProps(window, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, properties, 1);
}

}  // namespace kestrune

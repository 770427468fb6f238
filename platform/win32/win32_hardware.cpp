/*
 * Lists the instances of a WMI class from the ROOT\CIMV2 namespace, with caption, relative path
 * and, on request, their properties as text. A query starts COM, connects to the service and walks
 * an enumerator, turning each object into a DeviceInstance. Small holders release interfaces,
 * strings and variants on every return path. They must be gone before COM is shut down, which is
 * why the query is a method of its own.
 */
#include <windows.h>
#include <wbemidl.h>

#include "platform/hardware.h"

namespace platform {
namespace {

// Owns one COM reference. out() does not release an earlier pointer, so it is meant for an empty
// holder, and a copy would release the same reference twice.
template <class T>
struct Com {
  T* p = nullptr;
  ~Com() {
    if (p) p->Release();
  }
  T** out() { return &p; }
  T* operator->() const { return p; }
};

struct Bstr {
  BSTR b;
  // The length is passed along, so the text needs no terminator.
  explicit Bstr(std::wstring_view text) : b(SysAllocStringLen(text.data(), static_cast<UINT>(text.size()))) {}
  ~Bstr() { SysFreeString(b); }
};

struct Variant {
  VARIANT v;
  Variant() { VariantInit(&v); }
  ~Variant() { VariantClear(&v); }
};

// A value as text; nullopt for null, empty, arrays and objects.
std::optional<std::wstring> text(const VARIANT& v) {
  if (v.vt & VT_ARRAY) return std::nullopt;
  switch (v.vt) {
    case VT_BSTR:
      // A null BSTR is a valid empty string, so both forms count as no value.
      if (!v.bstrVal || !*v.bstrVal) return std::nullopt;
      return std::wstring(v.bstrVal, SysStringLen(v.bstrVal));
    case VT_BOOL: return v.boolVal ? L"True" : L"False";
    case VT_I1: return std::to_wstring(v.cVal);
    case VT_UI1: return std::to_wstring(v.bVal);
    case VT_I2: return std::to_wstring(v.iVal);
    case VT_UI2: return std::to_wstring(v.uiVal);
    case VT_I4: case VT_INT: return std::to_wstring(v.lVal);
    case VT_UI4: case VT_UINT: return std::to_wstring(v.ulVal);
    case VT_I8: return std::to_wstring(v.llVal);
    case VT_UI8: return std::to_wstring(v.ullVal);
    // Floating-point values get six decimals: 1.5 becomes "1.500000".
    case VT_R4: return std::to_wstring(v.fltVal);
    case VT_R8: return std::to_wstring(v.dblVal);
    default: return std::nullopt;
  }
}

// A property that is missing, null or not convertible gives an empty text.
std::wstring property(IWbemClassObject* object, const wchar_t* name) {
  Variant value;
  if (FAILED(object->Get(name, 0, &value.v, nullptr, nullptr))) return {};
  return text(value.v).value_or(std::wstring());
}

class Win32Hardware : public Hardware {
 public:
  std::optional<std::vector<DeviceInstance>> instances(std::wstring_view className, bool withProperties) override {
    // The window's thread already runs COM as an apartment; a failure here
    // only means that it was started another way, which serves as well.
    HRESULT init = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    auto result = query(className, withProperties);
    // S_FALSE, for COM already running on this thread, is a success too and needs its matching
    // CoUninitialize; a failed start must not be balanced.
    if (SUCCEEDED(init)) CoUninitialize();
    return result;
  }

 private:
  std::optional<std::vector<DeviceInstance>> query(std::wstring_view className, bool withProperties) {
    Com<IWbemLocator> locator;
    if (FAILED(CoCreateInstance(CLSID_WbemLocator, nullptr, CLSCTX_INPROC_SERVER, IID_IWbemLocator,
                                reinterpret_cast<void**>(locator.out()))))
      return std::nullopt;
    Com<IWbemServices> services;
    Bstr ns(L"ROOT\\CIMV2");
    if (FAILED(locator->ConnectServer(ns.b, nullptr, nullptr, nullptr, 0, nullptr, nullptr, services.out())))
      return std::nullopt;
    // Lets the WMI service act with the caller's identity on calls through this proxy.
    CoSetProxyBlanket(services.p, RPC_C_AUTHN_WINNT, RPC_C_AUTHZ_NONE, nullptr, RPC_C_AUTHN_LEVEL_CALL,
                      RPC_C_IMP_LEVEL_IMPERSONATE, nullptr, EOAC_NONE);
    Com<IEnumWbemClassObject> list;
    Bstr cls(className);
    // The enumerator is returned before the results are ready, so an error in the query may appear
    // only at Next.
    if (FAILED(services->CreateInstanceEnum(cls.b, WBEM_FLAG_FORWARD_ONLY | WBEM_FLAG_RETURN_IMMEDIATELY, nullptr,
                                            list.out())))
      return std::nullopt;
    std::vector<DeviceInstance> devices;
    while (true) {
      // Declared inside the loop so that each object is released before the next is fetched.
      Com<IWbemClassObject> object;
      ULONG got = 0;
      HRESULT hr = list->Next(WBEM_INFINITE, 1, object.out(), &got);
      // An error after some devices keeps those already read; an error before the first gives
      // nullopt. A class without instances ends at got == 0 with an empty list.
      if (FAILED(hr)) return devices.empty() ? std::nullopt : std::optional(devices);
      if (got == 0) break;
      DeviceInstance d;
      d.caption = property(object.p, L"Caption");
      if (d.caption.empty()) d.caption = property(object.p, L"Name");
      d.path = property(object.p, L"__RELPATH");
      // Leaves out the system properties, whose names begin with two underscores.
      if (withProperties && SUCCEEDED(object->BeginEnumeration(WBEM_FLAG_NONSYSTEM_ONLY))) {
        BSTR name = nullptr;
        Variant value;
        while (object->Next(0, &name, &value.v, nullptr, nullptr) == WBEM_S_NO_ERROR) {
          // Properties without a text form are skipped, not listed as empty.
          if (auto t = text(value.v)) d.properties.emplace_back(std::wstring(name, SysStringLen(name)), *t);
          // Next hands over a new name and value each round, so both are freed here, whether the
          // property was kept or not.
          SysFreeString(name);
          VariantClear(&value.v);
        }
        object->EndEnumeration();
      }
      devices.push_back(std::move(d));
    }
    return devices;
  }
};

}  // namespace

Hardware& defaultHardware() {
  static Win32Hardware hardware;
  return hardware;
}

}  // namespace platform

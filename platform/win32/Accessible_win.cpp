// Names for screen readers on MSAA. A control that the program names answers WM_GETOBJECT
// itself: the system's own accessible object for the control (CreateStdAccessibleObject), with
// the name and description that the program gave, handed out by LresultFromObject. That works
// wherever oleacc does; IAccPropServices would only annotate, and Wine does not implement it.
//
// oleacc, oleaut32 and ole32 are loaded on the first request of a screen reader or another
// client of MSAA, never at start-up: the executable imports none of them, and a run without such
// a client never loads them.
//
// MSAA has no relation between a label and its control: a label's text reaches the screen reader
// as the control's name, which the program sets in any case.
#include "platform/win32/Win32.h"

#include <ole2.h>
#include <oleacc.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <iterator>
#include <new>
#include <string>
#include <string_view>

#include "platform/Accessible.h"
#include "platform/win32/Accessible_win.h"
#include "platform/win32/Text1252.h"

namespace mfx {

namespace win32 {

namespace {

// The interfaces' identities, written here so that no import library is linked for them.
constexpr ::GUID kIidUnknown = {0x00000000, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
constexpr ::GUID kIidDispatch = {0x00020400, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
constexpr ::GUID kIidAccessible = {
    0x618736E0, 0x3C3D, 0x11CF, {0x81, 0x0C, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71}};

bool Same(const ::GUID& a, const ::GUID& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// By its full path in the system folder, never a DLL of the same name in the working folder.
::HMODULE LoadSystemLibrary(const char* name) {
    char path[MAX_PATH];
    const ::UINT length = ::GetSystemDirectoryA(path, MAX_PATH);
    const std::size_t nameLength = std::strlen(name);
    if (length == 0 || length + nameLength + 2 > MAX_PATH) {
        return nullptr;
    }
    path[length] = '\\';
    std::memcpy(path + length + 1, name, nameLength + 1);
    return ::LoadLibraryA(path);
}

template <typename Function> Function Find(::HMODULE module, const char* name) {
    if (module == nullptr) {
        return nullptr;
    }
    // Through void(*)(): GetProcAddress's type says nothing of the function's real one.
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(::GetProcAddress(module, name)));
}

// What MSAA needs of the system, found on the first request; kept to the process's end.
struct Msaa {
    using CreateStd = ::HRESULT(WINAPI*)(::HWND, ::LONG, const ::GUID&, void**);
    using FromObject = ::LRESULT(WINAPI*)(const ::GUID&, ::WPARAM, ::IUnknown*);
    using AllocString = ::BSTR(WINAPI*)(const ::OLECHAR*, ::UINT);
    using Initialize = ::HRESULT(WINAPI*)(void*);

    CreateStd createStdAccessibleObject = nullptr;
    FromObject lresultFromObject = nullptr;
    AllocString sysAllocStringLen = nullptr;

    bool Ready() const {
        return createStdAccessibleObject != nullptr && lresultFromObject != nullptr &&
               sysAllocStringLen != nullptr;
    }

    static const Msaa& Get() {
        static const Msaa msaa = [] {
            Msaa m;
            // Handing an object to another process marshals it: COM on this thread first.
            const ::HMODULE ole32 = LoadSystemLibrary("ole32.dll");
            const auto coInitialize = Find<Initialize>(ole32, "CoInitialize");
            if (coInitialize == nullptr || FAILED(coInitialize(nullptr))) {
                return m;
            }
            const ::HMODULE oleacc = LoadSystemLibrary("oleacc.dll");
            const ::HMODULE oleaut32 = LoadSystemLibrary("oleaut32.dll");
            m.createStdAccessibleObject = Find<CreateStd>(oleacc, "CreateStdAccessibleObject");
            m.lresultFromObject = Find<FromObject>(oleacc, "LresultFromObject");
            m.sysAllocStringLen = Find<AllocString>(oleaut32, "SysAllocStringLen");
            return m;
        }();
        return msaa;
    }
};

// A name or description as MSAA speaks it, in UTF-16 (the program's texts are Windows-1252). Fixed
// in size: the program's names are short, and a longer text is cut.
struct WideText {
    wchar_t chars[80] = {};
    int length = 0;
    bool given = false;

    void Set(std::string_view text) {
        given = true;
        // The program's Windows-1252, whatever the system's ANSI code page.
        const std::wstring wide = win32::Widen1252(text);
        length = static_cast<int>(std::min(wide.size(), std::size(chars)));
        std::copy_n(wide.begin(), length, chars);
    }
};

struct Annotation {
    ::HWND hWnd = nullptr; // null: a free slot
    WideText name;
    WideText description;
    bool silent = false; // a picture: no name at all
    ::WNDPROC original = nullptr;
};

// A few controls at a time (the converter window's five and their edit parts, a table's list,
// an icon): a fixed table is smaller in the executable than a container.
std::array<Annotation, 16>& Annotations() {
    static std::array<Annotation, 16> annotations;
    return annotations;
}

Annotation* FindAnnotation(::HWND hWnd) {
    for (Annotation& a : Annotations()) {
        if (a.hWnd == hWnd) {
            return &a;
        }
    }
    return nullptr;
}

bool IsSelf(const ::VARIANT& child) {
    return child.vt == VT_I4 && child.lVal == CHILDID_SELF;
}

// The system's object for a control, with the program's name and description for the control
// itself; everything else is the system's.
class Annotated final : public ::IAccessible {
public:
    Annotated(::IAccessible* inner, const Annotation& annotation)
        : m_inner(inner), m_annotation(annotation) {}
    Annotated(const Annotated&) = delete;
    Annotated& operator=(const Annotated&) = delete;

    // IUnknown
    ::HRESULT STDMETHODCALLTYPE QueryInterface(const ::GUID& riid, void** object) override {
        if (Same(riid, kIidUnknown) || Same(riid, kIidDispatch) || Same(riid, kIidAccessible)) {
            *object = static_cast<::IAccessible*>(this);
            AddRef();
            return S_OK;
        }
        // IEnumVARIANT, IOleWindow and the like: the system's object answers them.
        return m_inner->QueryInterface(riid, object);
    }
    ::ULONG STDMETHODCALLTYPE AddRef() override { return ++m_count; }
    ::ULONG STDMETHODCALLTYPE Release() override {
        const ::ULONG count = --m_count;
        if (count == 0) {
            delete this;
        }
        return count;
    }

    // IDispatch
    ::HRESULT STDMETHODCALLTYPE GetTypeInfoCount(::UINT* count) override {
        return m_inner->GetTypeInfoCount(count);
    }
    ::HRESULT STDMETHODCALLTYPE GetTypeInfo(::UINT index, ::LCID lcid,
                                            ::ITypeInfo** info) override {
        return m_inner->GetTypeInfo(index, lcid, info);
    }
    ::HRESULT STDMETHODCALLTYPE GetIDsOfNames(const ::GUID& riid, ::LPOLESTR* names, ::UINT count,
                                              ::LCID lcid, ::DISPID* ids) override {
        return m_inner->GetIDsOfNames(riid, names, count, lcid, ids);
    }
    ::HRESULT STDMETHODCALLTYPE Invoke(::DISPID id, const ::GUID& riid, ::LCID lcid, ::WORD flags,
                                       ::DISPPARAMS* params, ::VARIANT* result,
                                       ::EXCEPINFO* exception, ::UINT* argError) override {
        return m_inner->Invoke(id, riid, lcid, flags, params, result, exception, argError);
    }

    // IAccessible
    ::HRESULT STDMETHODCALLTYPE get_accParent(::IDispatch** parent) override {
        return m_inner->get_accParent(parent);
    }
    ::HRESULT STDMETHODCALLTYPE get_accChildCount(::LONG* count) override {
        return m_inner->get_accChildCount(count);
    }
    ::HRESULT STDMETHODCALLTYPE get_accChild(::VARIANT child, ::IDispatch** object) override {
        return m_inner->get_accChild(child, object);
    }
    ::HRESULT STDMETHODCALLTYPE get_accName(::VARIANT child, ::BSTR* name) override {
        if ((m_annotation.name.given || m_annotation.silent) && IsSelf(child)) {
            return Text(m_annotation.silent ? WideText{} : m_annotation.name, name);
        }
        return m_inner->get_accName(child, name);
    }
    ::HRESULT STDMETHODCALLTYPE get_accValue(::VARIANT child, ::BSTR* value) override {
        return m_inner->get_accValue(child, value);
    }
    ::HRESULT STDMETHODCALLTYPE get_accDescription(::VARIANT child, ::BSTR* text) override {
        if (m_annotation.description.given && IsSelf(child)) {
            return Text(m_annotation.description, text);
        }
        return m_inner->get_accDescription(child, text);
    }
    ::HRESULT STDMETHODCALLTYPE get_accRole(::VARIANT child, ::VARIANT* role) override {
        return m_inner->get_accRole(child, role);
    }
    ::HRESULT STDMETHODCALLTYPE get_accState(::VARIANT child, ::VARIANT* state) override {
        return m_inner->get_accState(child, state);
    }
    ::HRESULT STDMETHODCALLTYPE get_accHelp(::VARIANT child, ::BSTR* help) override {
        return m_inner->get_accHelp(child, help);
    }
    ::HRESULT STDMETHODCALLTYPE get_accHelpTopic(::BSTR* file, ::VARIANT child,
                                                 ::LONG* topic) override {
        return m_inner->get_accHelpTopic(file, child, topic);
    }
    ::HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(::VARIANT child, ::BSTR* keys) override {
        return m_inner->get_accKeyboardShortcut(child, keys);
    }
    ::HRESULT STDMETHODCALLTYPE get_accFocus(::VARIANT* child) override {
        return m_inner->get_accFocus(child);
    }
    ::HRESULT STDMETHODCALLTYPE get_accSelection(::VARIANT* children) override {
        return m_inner->get_accSelection(children);
    }
    ::HRESULT STDMETHODCALLTYPE get_accDefaultAction(::VARIANT child, ::BSTR* action) override {
        return m_inner->get_accDefaultAction(child, action);
    }
    ::HRESULT STDMETHODCALLTYPE accSelect(::LONG flags, ::VARIANT child) override {
        return m_inner->accSelect(flags, child);
    }
    ::HRESULT STDMETHODCALLTYPE accLocation(::LONG* left, ::LONG* top, ::LONG* width,
                                            ::LONG* height, ::VARIANT child) override {
        return m_inner->accLocation(left, top, width, height, child);
    }
    ::HRESULT STDMETHODCALLTYPE accNavigate(::LONG direction, ::VARIANT start,
                                            ::VARIANT* end) override {
        return m_inner->accNavigate(direction, start, end);
    }
    ::HRESULT STDMETHODCALLTYPE accHitTest(::LONG x, ::LONG y, ::VARIANT* child) override {
        return m_inner->accHitTest(x, y, child);
    }
    ::HRESULT STDMETHODCALLTYPE accDoDefaultAction(::VARIANT child) override {
        return m_inner->accDoDefaultAction(child);
    }
    ::HRESULT STDMETHODCALLTYPE put_accName(::VARIANT child, ::BSTR name) override {
        return m_inner->put_accName(child, name);
    }
    ::HRESULT STDMETHODCALLTYPE put_accValue(::VARIANT child, ::BSTR value) override {
        return m_inner->put_accValue(child, value);
    }

private:
    ~Annotated() { m_inner->Release(); }

    // An empty text is no text: S_FALSE and no string, as MSAA says of a missing name.
    static ::HRESULT Text(const WideText& text, ::BSTR* out) {
        *out = nullptr;
        if (text.length <= 0) {
            return S_FALSE;
        }
        *out = Msaa::Get().sysAllocStringLen(text.chars, static_cast<::UINT>(text.length));
        return *out != nullptr ? S_OK : E_OUTOFMEMORY;
    }

    ::IAccessible* m_inner;
    Annotation m_annotation;
    ::ULONG m_count = 1;
};

// The object for a client's request, or 0 to let the control's own procedure answer.
::LRESULT Serve(::HWND hWnd, ::WPARAM wParam, const Annotation& annotation) {
    const Msaa& msaa = Msaa::Get();
    if (!msaa.Ready()) {
        return 0;
    }
    ::IAccessible* standard = nullptr;
    if (FAILED(msaa.createStdAccessibleObject(hWnd, OBJID_CLIENT, kIidAccessible,
                                              reinterpret_cast<void**>(&standard))) ||
        standard == nullptr) {
        return 0;
    }
    auto* annotated = new (std::nothrow) Annotated(standard, annotation);
    if (annotated == nullptr) {
        standard->Release();
        return 0;
    }
    // LresultFromObject holds its own reference for the client.
    const ::LRESULT result = msaa.lresultFromObject(kIidAccessible, wParam, annotated);
    annotated->Release();
    return result > 0 ? result : 0;
}

::LRESULT CALLBACK AnnotatedProc(::HWND hWnd, ::UINT message, ::WPARAM wParam,
                                 ::LPARAM lParam) noexcept {
    Annotation* const it = FindAnnotation(hWnd);
    if (it == nullptr) {
        return ::DefWindowProcW(hWnd, message, wParam, lParam);
    }
    const ::WNDPROC original = it->original;
    if (message == WM_GETOBJECT && static_cast<::LONG>(lParam) == OBJID_CLIENT) {
        if (const ::LRESULT served = Serve(hWnd, wParam, *it)) {
            return served;
        }
    }
    if (message == WM_NCDESTROY) {
        ::SetWindowLongPtrW(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original));
        *it = Annotation{};
    }
    return ::CallWindowProcW(original, hWnd, message, wParam, lParam);
}

// The control's annotation, its window procedure taken over the first time.
Annotation* AnnotationOf(::HWND hWnd) {
    if (hWnd == nullptr || !::IsWindow(hWnd)) {
        return nullptr;
    }
    if (Annotation* known = FindAnnotation(hWnd)) {
        return known;
    }
    Annotation* added = FindAnnotation(nullptr);
    if (added == nullptr) {
        return nullptr; // more controls than a screen reader is told of: the system's names
    }
    // The UTF-16 form keeps the control a Unicode window (an ANSI procedure would have every
    // text converted through the system's ANSI code page).
    added->original = reinterpret_cast<::WNDPROC>(
        ::SetWindowLongPtrW(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&AnnotatedProc)));
    if (added->original == nullptr) {
        return nullptr;
    }
    added->hWnd = hWnd;
    return added;
}

// A drop-down combo box's edit part has the focus while the user types: it speaks the combo
// box's name too.
template <typename Apply> void ForControlAndEditPart(CWnd& control, Apply apply) {
    const ::HWND hWnd = ToWin(control.m_hWnd);
    if (Annotation* a = AnnotationOf(hWnd)) {
        apply(*a);
    }
    ::COMBOBOXINFO info{};
    info.cbSize = sizeof info;
    if (::GetComboBoxInfo(hWnd, &info) && info.hwndItem != nullptr && info.hwndItem != hWnd) {
        if (Annotation* a = AnnotationOf(info.hwndItem)) {
            apply(*a);
        }
    }
}

::BOOL CALLBACK SilenceIcon(::HWND hChild, ::LPARAM) noexcept {
    char name[16] = {};
    if (::GetClassNameA(hChild, name, sizeof name) > 0 && lstrcmpiA(name, "Static") == 0 &&
        (::GetWindowLongA(hChild, GWL_STYLE) & SS_TYPEMASK) == SS_ICON) {
        if (Annotation* a = AnnotationOf(hChild)) {
            a->silent = true;
        }
    }
    return TRUE;
}

} // namespace

void SilenceIcons(::HWND dialog) {
    ::EnumChildWindows(dialog, SilenceIcon, 0);
}

} // namespace win32

void SetAccessibleName(CWnd& control, std::string_view name) {
    win32::ForControlAndEditPart(control, [&](win32::Annotation& a) { a.name.Set(name); });
}

void SetAccessibleDescription(CWnd& control, std::string_view description) {
    win32::ForControlAndEditPart(control,
                                 [&](win32::Annotation& a) { a.description.Set(description); });
}

void SetAccessibleLabel(CWnd& /*control*/, std::string_view /*labelText*/) {}

} // namespace mfx

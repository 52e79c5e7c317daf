#include "support/xml_file.h"

#include <oleauto.h>

#include "support/text.h"
#include "support/trace.h"

namespace orbilens {
namespace {

constexpr CLSID kDomDocument = {0x2933BF90, 0x7B36, 0x11D2, {0xB2, 0x0E, 0x00, 0xC0, 0x4F, 0x98, 0x3E, 0x60}};
constexpr IID kDocumentInterface = {
    0x2933BF81, 0x7B36, 0x11D2, {0xB2, 0x0E, 0x00, 0xC0, 0x4F, 0x98, 0x3E, 0x60}};

using UniqueArray = Unique<SAFEARRAY*, &SafeArrayDestroy>;
using Node = ComPtr<IXMLDOMNode>;

template <typename Interface>
std::wstring GetString(const ComPtr<Interface>& object,
                       HRESULT (STDMETHODCALLTYPE Interface::*getter)(BSTR*)) {
    BSTR text = nullptr;
    (object.Get()->*getter)(&text);
    const Unique<BSTR, &SysFreeString> owner(text);
    return text ? text : L"";
}

// Given a path, the parser would take it for a URL, in which '%' and '#' have a meaning.
UniqueArray ReadBytes(const std::wstring& path) {
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                    OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return nullptr;
    const UniqueHandle owner(file);

    const DWORD size = GetFileSize(file, nullptr);
    UniqueArray bytes(SafeArrayCreateVector(VT_UI1, 0, size));
    DWORD read = 0;
    if (!bytes || !ReadFile(file, bytes->pvData, size, &read, nullptr) || read != size) return nullptr;
    return bytes;
}

// Returns why it failed, or nothing.
std::wstring Parse(const std::wstring& path, ComPtr<IXMLDOMElement>& root) {
    const UniqueArray bytes = ReadBytes(path);
    if (!bytes) return L"The file cannot be read.";

    ComPtr<IXMLDOMDocument> document;
    if (FAILED(CoCreateInstance(kDomDocument, nullptr, CLSCTX_INPROC_SERVER, kDocumentInterface,
                                reinterpret_cast<void**>(document.Put())))) {
        return L"There is no XML parser.";
    }
    document->put_async(VARIANT_FALSE);
    document->put_resolveExternals(VARIANT_FALSE);
    document->put_validateOnParse(VARIANT_FALSE);

    VARIANT source{};
    source.vt = VT_ARRAY | VT_UI1;
    source.parray = bytes.get();
    VARIANT_BOOL parsed = VARIANT_FALSE;
    document->load(source, &parsed);
    if (parsed && document->get_documentElement(root.Put()) == S_OK) return {};

    ComPtr<IXMLDOMParseError> error;
    document->get_parseError(error.Put());
    const std::wstring reason = error ? GetString(error, &IXMLDOMParseError::get_reason) : L"";
    return reason.empty() ? L"The file is not well-formed." : reason;
}

// Calls `visit` with each child element and its name, until it returns false.
void VisitElements(IXMLDOMNode* parent, auto visit) {
    Node child;
    parent->get_firstChild(child.Put());
    while (child) {
        DOMNodeType type = NODE_INVALID;
        child->get_nodeType(&type);
        if (type == NODE_ELEMENT && !visit(child, GetString(child, &IXMLDOMNode::get_nodeName))) return;
        Node next;
        child->get_nextSibling(next.Put());
        child = std::move(next);
    }
}

}  // namespace

XmlElement XmlElement::Load(const std::wstring& path) {
    XmlElement root;
    const std::wstring reason = Parse(path, root.m_pNode);
    if (!root) Trace("Failed to load(%s) : %s\n", Narrow(path).c_str(), Narrow(reason).c_str());
    return root;
}

TextsByName XmlElement::ReadGroup(std::wstring_view group) const {
    TextsByName texts;
    VisitElements(m_pNode.Get(), [&](const Node& candidate, const std::wstring& name) {
        if (name != group) return true;
        VisitElements(candidate.Get(), [&](const Node& element, const std::wstring& key) {
            texts.try_emplace(key, GetString(element, &IXMLDOMNode::get_text));
            return true;
        });
        return false;
    });
    return texts;
}

}  // namespace orbilens

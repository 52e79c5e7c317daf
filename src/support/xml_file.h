// Just enough of MSXML to read a small file of nested elements. COM must be ready on the calling thread,
// and the elements must not leave it.
#pragma once

#include <windows.h>

#include <msxml.h>

#include <map>
#include <string>
#include <string_view>

#include "support/handles.h"

namespace orbilens {

using TextsByName = std::map<std::wstring, std::wstring>;

class XmlElement {
public:
    // The document element of a file. When that cannot be had, the reason is traced and the result is false.
    static XmlElement Load(const std::wstring& path);

    explicit operator bool() const { return static_cast<bool>(m_pNode); }

    // The texts of the elements inside the first child element called `group`. Of two with one name, the
    // first counts.
    TextsByName ReadGroup(std::wstring_view group) const;

private:
    XmlElement() = default;

    ComPtr<IXMLDOMElement> m_pNode;
};

}  // namespace orbilens

#pragma once

#include <QString>
#include <memory>
#include <string>

#include <pugixml.hpp>

namespace LXGUI {

// A read-only walk over an XML file. After LoadXML the object stands for the document's root element;
// GetChild gives its element children (other nodes are skipped), each again an LXDomNodeResolve that
// keeps the document alive. Texts are UTF-8.
class LXDomNodeResolve
{
public:
    LXDomNodeResolve() = default;

    // false for a file that cannot be read or parsed, or that has no root element.
    bool LoadXML(const QString& path);
    bool LoadXML(const char* path) { return LoadXML(QString::fromUtf8(path)); }
    bool IsNull() const { return !m_node; }

    int GetChildNodeCount() const;
    // A null node for an index out of range.
    LXDomNodeResolve GetChild(int index) const;
    std::string GetNodeName() const;
    // The attribute's text, or the default when the node has no such attribute.
    std::string GetAttribute(const char* name, const char* defaultValue = "") const;
    QString GetAttribute(const QString& name, const QString& defaultValue) const;
    std::string GetText() const;

private:
    LXDomNodeResolve(std::shared_ptr<pugi::xml_document> doc, pugi::xml_node node)
        : m_doc(std::move(doc)), m_node(node) {}

    std::shared_ptr<pugi::xml_document> m_doc;
    pugi::xml_node m_node;
};

} // namespace LXGUI

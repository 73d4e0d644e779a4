/*
 * Loads an XML file into a shared pugixml document and walks its elements by index, name and
 * attribute. Each object pairs a node handle with a share of the document that owns the node's
 * memory, so a child stays usable after its parent object is gone or loads another file. A null
 * node answers with no children, empty texts or the caller's default.
 */
#include "lxgui/lxdomnoderesolve.h"

#include <QFile>

namespace LXGUI {

bool LXDomNodeResolve::LoadXML(const QString& path)
{
    // Both members are cleared first, so a failed load leaves a null node and not the previous
    // file's root.
    m_doc.reset();
    m_node = pugi::xml_node();
    QString p = path;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    QFile file(p);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    auto doc = std::make_shared<pugi::xml_document>();
    const pugi::xml_parse_result result = doc->load_buffer(bytes.constData(), size_t(bytes.size()));
    if (!result)
        return false;
    const pugi::xml_node root = doc->document_element();
    if (!root)
        return false;
    // A well-formed document has exactly one root element.
    for (pugi::xml_node other = root.next_sibling(); other; other = other.next_sibling()) {
        if (other.type() == pugi::node_element)
            return false;
    }
    // Stored only after every check has passed.
    m_doc = std::move(doc);
    m_node = root;
    return true;
}

int LXDomNodeResolve::GetChildNodeCount() const
{
    int count = 0;
    for (pugi::xml_node child = m_node.first_child(); child; child = child.next_sibling()) {
        if (child.type() == pugi::node_element)
            ++count;
    }
    return count;
}

LXDomNodeResolve LXDomNodeResolve::GetChild(int index) const
{
    if (index < 0)
        return LXDomNodeResolve();
    int at = 0;
    for (pugi::xml_node child = m_node.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element)
            continue;
        // Counts elements only: with a, a comment, then b as children, index 1 gives b.
        if (at++ == index)
            return LXDomNodeResolve(m_doc, child);
    }
    return LXDomNodeResolve();
}

std::string LXDomNodeResolve::GetNodeName() const
{
    return m_node.name();
}

std::string LXDomNodeResolve::GetAttribute(const char* name, const char* defaultValue) const
{
    const pugi::xml_attribute attribute = m_node.attribute(name ? name : "");
    // A std::string must not be built from a null pointer, so a null default becomes an empty
    // text.
    if (!attribute)
        return defaultValue ? defaultValue : "";
    return attribute.value();
}

QString LXDomNodeResolve::GetAttribute(const QString& name, const QString& defaultValue) const
{
    const pugi::xml_attribute attribute = m_node.attribute(name.toUtf8().constData());
    return attribute ? QString::fromUtf8(attribute.value()) : defaultValue;
}

std::string LXDomNodeResolve::GetText() const
{
    return m_node.text().get();
}

} // namespace LXGUI

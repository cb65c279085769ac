#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

namespace sudsy {

// A node of an XmlDocument: a light handle, valid while its document lives. A default-constructed (or not found)
// node is empty and every read on it returns an empty value.
class XmlNode {
public:
    XmlNode() = default;
    explicit XmlNode(pugi::xml_node node) : m_node(node) {}

    bool IsEmpty() const { return !m_node; }
    explicit operator bool() const { return !IsEmpty(); }

    // Element name ("" for text nodes).
    std::string Name() const;
    // The attribute's value as written (entity references kept), or `fallback` when it is missing.
    std::string Attribute(std::string_view name, std::string_view fallback = {}) const;
    // The node's own text: a text node's value, or an element's first text child, as written.
    std::string Text() const;
    // Children in document order: elements, text and CDATA, skipping text nodes that are only whitespace
    // (indentation between elements is not a child).
    std::vector<XmlNode> Children() const;
    // The markup between the node's tags, verbatim: entity references are not decoded and nested markup stays
    // markup ("a &amp; <b>c</b>").
    std::string InnerXml() const;
    // Nodes the XPath expression selects, relative to this node, in document order. Attribute results are left
    // out (read them with Attribute()). An invalid expression logs an error and selects nothing.
    std::vector<XmlNode> Select(std::string_view xpath) const;

private:
    pugi::xml_node m_node;
};

// How large a parsed document is: its deepest nesting of elements (a lone root element is 1) and how many
// elements it has.
struct XmlShape {
    int depth = 0;
    std::size_t elements = 0;
};

// A parsed document. Entity references stay as written (never decoded or expanded), a DOCTYPE is skipped with its
// entity declarations, and nothing external is ever loaded.
class XmlDocument {
public:
    XmlDocument();
    ~XmlDocument();
    XmlDocument(XmlDocument&&) noexcept;
    XmlDocument& operator=(XmlDocument&&) noexcept;

    // Replaces the content with `text`. On malformed input returns false, leaves the document empty and sets
    // Error() to the reason and byte offset. Never throws.
    bool Parse(std::string_view text);
    const std::string& Error() const { return m_error; }

    // Measured without recursion, so that a document of any depth can be refused by it.
    XmlShape Shape() const;

    // The document node (parent of the root element).
    XmlNode Root() const;
    std::vector<XmlNode> Select(std::string_view xpath) const { return Root().Select(xpath); }

private:
    std::unique_ptr<pugi::xml_document> m_document; // on the heap so nodes survive a move of the XmlDocument
    std::string m_error;
};

} // namespace sudsy

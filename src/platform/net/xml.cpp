/*
 * Wraps pugixml so that text and markup come out as they were written. XmlDocument parses a buffer
 * into a tree it owns, and Root() gives the handle from which XmlNode reads names, text, children
 * and XPath results. The parse and print flags belong together: entities are neither decoded on
 * the way in nor escaped on the way out.
 */
#include "platform/net/xml.h"

#include "platform/log/log.h"

#include <algorithm>
#include <exception>

namespace sudsy {
namespace {

// parse_escapes off: "&amp;" stays "&amp;", so inner markup comes out as written. parse_ws_pcdata keeps whitespace
// between nested tags inside a value; Children() skips it again. parse_doctype is off, so a DOCTYPE is skipped.
constexpr unsigned kParseFlags = (pugi::parse_default & ~pugi::parse_escapes) | pugi::parse_ws_pcdata;
// Raw format adds no indentation or line breaks. Escaping must stay off because the text was never
// decoded: "&amp;" would otherwise print as "&amp;amp;".
constexpr unsigned kPrintFlags = pugi::format_raw | pugi::format_no_escapes;

// Only plain text nodes qualify; a CDATA section counts as content even when it holds nothing but
// spaces.
bool IsWhitespaceText(const pugi::xml_node& node) {
    if (node.type() != pugi::node_pcdata) {
        return false;
    }
    for (const char* c = node.value(); *c != '\0'; ++c) {
        if (*c != ' ' && *c != '\t' && *c != '\n' && *c != '\r') {
            return false;
        }
    }
    return true;
}

struct StringWriter : pugi::xml_writer {
    std::string text;
    void write(const void* data, size_t size) override { text.append(static_cast<const char*>(data), size); }
};

} // namespace

std::string XmlNode::Name() const {
    return m_node.name();
}

std::string XmlNode::Attribute(std::string_view name, std::string_view fallback) const {
    // pugixml wants a null-terminated name, which a string_view does not promise. An attribute
    // that is present but empty gives "", not the fallback.
    const pugi::xml_attribute attribute = m_node.attribute(std::string(name).c_str());
    return attribute ? attribute.value() : std::string(fallback);
}

std::string XmlNode::Text() const {
    if (m_node.type() == pugi::node_pcdata || m_node.type() == pugi::node_cdata) {
        return m_node.value();
    }
    // Takes the first text or CDATA child only: "a<b>c</b>d" gives "a". Whitespace nodes count
    // here, unlike in Children().
    return m_node.child_value();
}

std::vector<XmlNode> XmlNode::Children() const {
    std::vector<XmlNode> children;
    for (const pugi::xml_node& child : m_node.children()) {
        const pugi::xml_node_type type = child.type();
        const bool content = type == pugi::node_element || type == pugi::node_pcdata || type == pugi::node_cdata;
        if (content && !IsWhitespaceText(child)) {
            children.emplace_back(child);
        }
    }
    return children;
}

std::string XmlNode::InnerXml() const {
    StringWriter writer;
    for (const pugi::xml_node& child : m_node.children()) {
        child.print(writer, "", kPrintFlags);
    }
    // The member of a local is not moved implicitly; without std::move the text would be copied.
    return std::move(writer.text);
}

std::vector<XmlNode> XmlNode::Select(std::string_view xpath) const {
    std::vector<XmlNode> nodes;
    if (!m_node) {
        return nodes;
    }
    try {
        // Throws on an expression that does not parse, which the handler below turns into an empty
        // result.
        pugi::xpath_node_set selected = m_node.select_nodes(std::string(xpath).c_str());
        selected.sort(); // unions can come back out of order
        nodes.reserve(selected.size());
        for (const pugi::xpath_node& item : selected) {
            // An attribute result has no node of its own and is skipped here.
            if (item.node()) {
                nodes.emplace_back(item.node());
            }
        }
    } catch (const std::exception& e) {
        Log::Error("Invalid XPath \"" + std::string(xpath) + "\": " + e.what());
        nodes.clear();
    }
    return nodes;
}

XmlDocument::XmlDocument() : m_document(std::make_unique<pugi::xml_document>()) {}
XmlDocument::~XmlDocument() = default;
XmlDocument::XmlDocument(XmlDocument&&) noexcept = default;
XmlDocument& XmlDocument::operator=(XmlDocument&&) noexcept = default;

bool XmlDocument::Parse(std::string_view text) {
    // A moved-from document has no tree; parsing into it makes a new one.
    if (!m_document) {
        m_document = std::make_unique<pugi::xml_document>();
    }
    // pugixml copies the buffer, so `text` need not outlive the call.
    const pugi::xml_parse_result result = m_document->load_buffer(text.data(), text.size(), kParseFlags);
    if (!result) {
        m_error = std::string(result.description()) + " at byte " + std::to_string(result.offset);
        // Drops whatever was built before the error, so no partial tree can be read.
        m_document->reset();
        return false;
    }
    m_error.clear();
    return true;
}

// Walks the tree in document order, going down to first children and climbing by parent links. For
// "<a><b/><c><d/></c></a>" it counts 4 elements, and `d`, reached at depth 2, sets the result to
// 3.
XmlShape XmlDocument::Shape() const {
    XmlShape shape;
    if (!m_document) {
        return shape;
    }
    int depth = 0;
    pugi::xml_node node = m_document->first_child();
    while (node) {
        if (node.type() == pugi::node_element) {
            ++shape.elements;
            shape.depth = std::max(shape.depth, depth + 1);
        }
        if (node.first_child()) {
            node = node.first_child();
            ++depth;
            continue;
        }
        // Climbs until a node has a next sibling. Past the document node the parent is empty,
        // which ends both loops.
        while (node && !node.next_sibling()) {
            node = node.parent();
            --depth;
        }
        if (node) {
            node = node.next_sibling();
        }
    }
    return shape;
}

XmlNode XmlDocument::Root() const {
    // After a move the tree is gone, and the empty node makes reads return empty values.
    return m_document ? XmlNode(*m_document) : XmlNode();
}

} // namespace sudsy

/*
 * Answers queries on one element by wrapping its stored node again and reading the shared tree.
 * Searches below an element run on nextElementWithin, while children() and its iterator step
 * through siblings only. Each handle made here carries the same tree pointer, and a null node
 * becomes the empty handle, which ends iteration and reports a failed search.
 */
#include "engine/xml/XmlElement.h"

#include "engine/xml/private/XmlNative.h"

namespace engine {

// Goes down to a first child if there is one, otherwise climbs until a node has a next sibling.
// Climbing stops at `top` before its own siblings are looked at, so a childless `top` gives null
// at once. Under <a><b><c/></b><d/></a> the order from a is b, c, d.
pugi::xml_node nextElementWithin(pugi::xml_node at, pugi::xml_node top) {
    pugi::xml_node n = at;
    for (;;) {
        if (pugi::xml_node first = n.first_child()) {
            n = first;
        } else {
            while (n != top && !n.next_sibling()) n = n.parent();
            if (n == top) return {};
            n = n.next_sibling();
        }
        if (n.type() == pugi::node_element) return n;
    }
}

std::string_view XmlElement::name() const { return valid() ? XmlTree::node(node_).name() : ""; }

std::string XmlElement::text() const {
    std::string text;
    if (!valid()) return text;
    for (pugi::xml_node piece : XmlTree::node(node_).children()) {
        // Only direct children are read, and comments are skipped: <a>x<b>y</b>z</a> gives "xz".
        if (piece.type() == pugi::node_pcdata || piece.type() == pugi::node_cdata) text += piece.value();
    }
    return text;
}

std::optional<std::string_view> XmlElement::attribute(std::string_view name) const {
    if (!valid()) return std::nullopt;
    for (pugi::xml_attribute a : XmlTree::node(node_).attributes()) {
        if (name == a.name()) return std::string_view(a.value());
    }
    return std::nullopt;
}

std::vector<XmlAttribute> XmlElement::attributes() const {
    std::vector<XmlAttribute> all;
    if (!valid()) return all;
    for (pugi::xml_attribute a : XmlTree::node(node_).attributes()) all.push_back({a.name(), a.value()});
    return all;
}

namespace {

pugi::xml_node nextElementSibling(pugi::xml_node n) {
    do {
        n = n.next_sibling();
    } while (n && n.type() != pugi::node_element);
    return n;
}

pugi::xml_node firstElementChild(pugi::xml_node n) {
    pugi::xml_node first = n.first_child();
    return first && first.type() != pugi::node_element ? nextElementSibling(first) : first;
}

}  // namespace

XmlElement::Range XmlElement::children() const {
    if (!valid()) return Range(XmlElement());
    return Range(XmlTree::element(tree_, firstElementChild(XmlTree::node(node_))));
}

XmlElement::Iterator& XmlElement::Iterator::operator++() {
    // Past the last sibling the node is null, so at_ becomes the empty handle and equals end(); a
    // further step changes nothing.
    if (at_.valid()) at_ = XmlTree::element(at_.tree_, nextElementSibling(XmlTree::node(at_.node_)));
    return *this;
}

XmlElement XmlElement::child(std::string_view tag) const {
    for (const XmlElement& c : children()) {
        if (c.name() == tag) return c;
    }
    return {};
}

XmlElement XmlElement::parent() const {
    if (!valid()) return {};
    pugi::xml_node up = XmlTree::node(node_).parent();
    // The root's parent is pugixml's document node, which is not an element.
    return up.type() == pugi::node_element ? XmlTree::element(tree_, up) : XmlElement();
}

XmlElement XmlElement::find(std::string_view tag) const {
    if (!valid()) return {};
    pugi::xml_node top = XmlTree::node(node_);
    for (pugi::xml_node n = nextElementWithin(top, top); n; n = nextElementWithin(n, top)) {
        if (tag == n.name()) return XmlTree::element(tree_, n);
    }
    return {};
}

std::vector<XmlElement> XmlElement::findAll(std::string_view tag) const {
    std::vector<XmlElement> found;
    if (!valid()) return found;
    pugi::xml_node top = XmlTree::node(node_);
    for (pugi::xml_node n = nextElementWithin(top, top); n; n = nextElementWithin(n, top)) {
        // The walk goes on into a match, so a matching element nested in another is listed after
        // it.
        if (tag == n.name()) found.push_back(XmlTree::element(tree_, n));
    }
    return found;
}

}  // namespace engine

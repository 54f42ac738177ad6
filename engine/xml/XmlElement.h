#pragma once
// One element of a parsed XmlDocument: its tag name, its own text, its
// attributes and the elements below it. A small handle that shares its
// document's tree, so it stays valid after the document is parsed again or
// destroyed; the texts it hands out as views live as long as the handle (or a
// copy of it). An empty handle, what a search that found nothing returns,
// answers an empty name and text, no attributes and no children.

#include <cstddef>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct XmlTree;

struct XmlAttribute {
    std::string_view name;
    std::string_view value;  // entities decoded, UTF-8
};

class XmlElement {
public:
    class Iterator;
    class Range;

    XmlElement() = default;

    bool valid() const { return node_ != nullptr; }
    explicit operator bool() const { return valid(); }

    // The tag as written, prefix included ("ns:tag"); tags compare exactly.
    std::string_view name() const;
    // The element's own text: its text and CDATA pieces joined in document
    // order, entities decoded, UTF-8, whitespace as written; the text of child
    // elements is not part of it. "" for an element with no text.
    std::string text() const;
    // The value of the attribute `name`, or nothing when the element has none
    // of that name (an attribute written as a="" reads as an empty value).
    std::optional<std::string_view> attribute(std::string_view name) const;
    std::vector<XmlAttribute> attributes() const;

    // The child elements in document order (text between them is skipped).
    Range children() const;
    // The first child element with this tag, or an empty handle.
    XmlElement child(std::string_view tag) const;
    // The element this one sits in; an empty handle for the root.
    XmlElement parent() const;
    // The first element with this tag below this one (not this one itself),
    // depth first in document order, or an empty handle.
    XmlElement find(std::string_view tag) const;
    // Every element with this tag below this one, in document order.
    std::vector<XmlElement> findAll(std::string_view tag) const;

    // Two handles are equal when they name the same element of the same tree.
    bool operator==(const XmlElement& other) const { return node_ == other.node_; }

private:
    friend class XmlDocument;
    friend struct XmlTree;
    XmlElement(std::shared_ptr<const XmlTree> tree, void* node) : tree_(std::move(tree)), node_(node) {}

    std::shared_ptr<const XmlTree> tree_;
    void* node_ = nullptr;  // the parser's node; its type stays inside the module
};

// Walks sibling elements; the end is the empty handle.
class XmlElement::Iterator {
public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = XmlElement;
    using difference_type = std::ptrdiff_t;
    using pointer = const XmlElement*;
    using reference = const XmlElement&;

    Iterator() = default;
    explicit Iterator(XmlElement at) : at_(std::move(at)) {}
    const XmlElement& operator*() const { return at_; }
    const XmlElement* operator->() const { return &at_; }
    Iterator& operator++();
    Iterator operator++(int) {
        Iterator before = *this;
        ++*this;
        return before;
    }
    bool operator==(const Iterator& other) const { return at_ == other.at_; }

private:
    XmlElement at_;
};

class XmlElement::Range {
public:
    explicit Range(XmlElement first) : first_(std::move(first)) {}
    Iterator begin() const { return Iterator(first_); }
    Iterator end() const { return Iterator(); }
    bool empty() const { return !first_.valid(); }

private:
    XmlElement first_;
};

}  // namespace engine

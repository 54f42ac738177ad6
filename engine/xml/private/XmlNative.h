#pragma once
// Private to the XML module: the pugixml tree that documents and elements
// share. Only the module's own sources include this file.

#include <pugixml.hpp>

#include "engine/xml/XmlElement.h"

namespace engine {

struct XmlTree {
    pugi::xml_document document;

    static pugi::xml_node node(void* opaque) { return pugi::xml_node(static_cast<pugi::xml_node_struct*>(opaque)); }
    static XmlElement element(const std::shared_ptr<const XmlTree>& tree, pugi::xml_node node) {
        if (!node) return {};
        return XmlElement(tree, node.internal_object());
    }
};

// The element after `at` in document order, depth first, staying inside the
// subtree of `top` (which is never returned); null at the end. A loop, not a
// recursion, so a deeply nested document costs no stack.
pugi::xml_node nextElementWithin(pugi::xml_node at, pugi::xml_node top);

}  // namespace engine

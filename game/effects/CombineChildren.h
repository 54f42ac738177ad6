#pragma once
// Merges a static group of props, once, when it starts: the meshes of the
// group and everything under it become one "Combined mesh" child per
// material name, so a group drawn with k material names costs k draws. The
// props keep their colliders and mesh filters; only their renderers go. A
// prop drawn with several materials is left as it is; a name that only such
// a prop wears still gets its child, with an empty mesh that draws nothing.

#include "engine/core/Component.h"

class CombineChildren : public engine::Component {
public:
    static constexpr const char* kCombinedName = "Combined mesh";

    void start() override;

private:
    bool doneBatching = false;
};

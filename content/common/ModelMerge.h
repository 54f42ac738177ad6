#pragma once
// Folds a model's fixed drawn parts into as few mesh renderers as their looks
// allow, so a ship or a submarine costs a couple of draw calls instead of one
// per part.
//
// A part is merged when it is a direct child of the model's root, active,
// untagged, without children, and carries nothing but a mesh (one sub-mesh)
// and an enabled renderer with one opaque material: what shape() makes.
// Anything else (pivots that turn, points that code looks up, effects) is left
// where it is. Parts on the same layer whose materials differ only in colour
// share one renderer: each part's colour moves into its vertices and the
// merged material is white, which the mesh shader multiplies to the same
// pixels. Each merged renderer sits on a new child at the root's own pose,
// named "<base> body 1", "<base> body 2"...; the parts it replaces are
// switched off at once and destroyed at the end of the frame. A look with a
// single part keeps that part as it is.

#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"

namespace content {

class ModelMerge {
public:
    // Merges the parts under `root`; `baseName` names the new children (the
    // root's own name when empty). Returns the new children, none when
    // nothing could be merged.
    static std::vector<engine::GameObject*> merge(engine::GameObject& root, std::string_view baseName = {});
};

}  // namespace content

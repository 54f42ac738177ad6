/*
 * Turns the JSON text of a level into a checked LevelPlan, and that plan into objects in a world.
 * `load` picks the files and hands their text to `parse`, which needs no world and settles what
 * the text alone can show: shapes, types, ranges, and that names lead to something placed. `build`
 * must come after it: it instantiates the templates, joins parents, sets fields, and then makes
 * the checks that need live objects, such as ships standing on water. References travel through
 * the plan as names and become pointers during `build`. A problem found on the way is thrown as a
 * LevelFileError carrying file, entry and field.
 */
#include "content/levels/LevelFile.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <limits>
#include <set>

#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "content/blocks/Block.h"
#include "content/blocks/Breakwater.h"
#include "content/blocks/CanyonWall.h"
#include "content/blocks/Channel.h"
#include "content/blocks/Hulk.h"
#include "content/blocks/Pier.h"
#include "content/blocks/Waterway.h"
#include "content/levels/ActorChecks.h"
#include "content/levels/PlacedTree.h"
#include "content/common/ContentFile.h"
#include "engine/core/GameObject.h"
#include "engine/core/PathProblem.h"
#include "engine/core/QuotedText.h"
#include "engine/core/TemplateRegistry.h"
#include "engine/core/Transform.h"
#include "engine/io/AssetFile.h"
#include "engine/core/World.h"
#include "engine/navigation/NavMeshAgent.h"
#include "game/effects/Lerp.h"
#include "game/enemies/targetScript.h"
#include "game/screens/StarGrade.h"

namespace content {

namespace {

using nlohmann::json;

// The most bytes of one piece of a message that `bounded` lets through, so that a huge key or name
// copied out of a file cannot swell the error that quotes it.
constexpr size_t kMaxMessagePart = 600;
// Compared with `size()`, so it counts bytes of UTF-8: a letter outside ASCII uses up two or more
// of the 80.
constexpr size_t kMaxNameLength = 80;

// A text of 700 bytes comes back as its first 600 and three dots, 603 in all; one of exactly 600
// is left as it is. `parse` also passes the title and brief through here, so an overlong one is
// shortened where an overlong object name is refused.
std::string bounded(const std::string& text) {
    if (text.size() <= kMaxMessagePart) return text;
    return text.substr(0, kMaxMessagePart) + "...";
}

// A value as text; a string cut short inside a character shows a
// replacement mark rather than failing.
std::string dumped(const json& v) { return v.dump(-1, ' ', false, json::error_handler_t::replace); }

// A value as a message shows it: short, whatever its size.
std::string shown(const json& v) {
    // Lists and objects are described rather than printed, since they may hold thousands of
    // values: [1, 2] reads "a list of 2 values". Numbers, true, false and null fall to the default
    // and are printed as they stand.
    switch (v.type()) {
        case json::value_t::string: return engine::quotedText(v.get_ref<const std::string&>(), 40);
        case json::value_t::array: return "a list of " + std::to_string(v.size()) + " values";
        case json::value_t::object: return "an object";
        default: return dumped(v);
    }
}

// Where in the file a problem lies.
struct Where {
    // The file's name is held by reference, so a Where must not outlive the string it was made
    // from. The entry is a copy, because `placement` lengthens its own once it knows the object's
    // name.
    const std::string& file;
    std::string entry;
    // The noreturn mark lets a caller end a branch, or a whole function such as `plannedValue`,
    // with a call to this and no value to return.
    [[noreturn]] void fail(const std::string& field, const std::string& problem) const {
        throw LevelFileError(file, entry, field, problem);
    }
};

// The size is checked before the parser sees the text, so an oversized file costs no parsing. What
// comes back may be a bare number or a list: each caller checks for itself that the top is an
// object.
json parseJson(const std::string& text, const std::string& file) {
    if (text.size() > LevelFile::kMaxFileBytes)
        throw LevelFileError(file, "the file", "-",
                             "is " + std::to_string(text.size()) + " bytes, more than a level file may hold (" +
                                 std::to_string(LevelFile::kMaxFileBytes) + ")");
    // Values nested deeper than any level needs are refused while parsing, so
    // nothing later recurses through them.
    json::parser_callback_t depthGuard = [&file](int depth, json::parse_event_t event, json&) {
        // The depth passed for an opening bracket is the number of containers already open round
        // it, 0 for the outermost. With a limit of 3, three nested lists would pass, and the
        // fourth bracket, arriving with depth 3, would be refused.
        if ((event == json::parse_event_t::object_start || event == json::parse_event_t::array_start) &&
            depth >= LevelFile::kMaxDepth)
            throw LevelFileError(file, "the file", "-",
                                 "nests lists and objects more than " + std::to_string(LevelFile::kMaxDepth) +
                                     " deep");
        // True keeps the value just read. False would make the parser drop it from the result
        // without an error.
        return true;
    };
    // The guard's LevelFileError is no json::exception, so it passes through this catch unchanged,
    // and a file nested too deep is not reported as invalid JSON.
    try {
        return json::parse(text, depthGuard);
    } catch (const json::exception& e) {
        throw LevelFileError(file, "the file", "-", std::string("is not valid JSON: ") + e.what());
    }
}

// Refuses a key outside the list. The readers ask for the keys they know with `contains`, so a
// misspelt one would otherwise be passed over in silence: "postion" inside the spawn is reported
// as "spawn.postion" with the known keys beside it. `object` must already be known to be an
// object; the callers check that first, as `items()` would run over a list's indices too.
void onlyKeys(const json& object, std::initializer_list<const char*> keys, const Where& where,
              const std::string& prefix) {
    for (const auto& item : object.items()) {
        const std::string& key = item.key();
        // The key is a std::string, so this compares the characters and not the pointers.
        bool known = std::any_of(keys.begin(), keys.end(), [&key](const char* k) { return key == k; });
        if (!known) {
            std::string list;
            for (const char* k : keys) list += (list.empty() ? "" : ", ") + std::string(k);
            where.fail(prefix + bounded(key), "is not known here (the keys are: " + list + ")");
        }
    }
}

// The type is asked first, because `get<double>` throws json's own exception on text, which would
// reach the caller without a file or field.
bool finiteNumber(const json& v) { return v.is_number() && std::isfinite(v.get<double>()); }

// The conditions run from the outside in: a list, then its length, then its values. That makes the
// three reads below sure to find numbers. A list of two fails with "must be a list of 3 numbers,
// not a list of 2 values".
glm::vec3 vec3(const json& v, const Where& where, const std::string& field) {
    if (!v.is_array() || v.size() != 3 || !std::all_of(v.begin(), v.end(), finiteNumber))
        where.fail(field, "must be a list of 3 numbers, not " + shown(v));
    return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
}

std::string text(const json& v, const Where& where, const std::string& field) {
    if (!v.is_string()) where.fail(field, "must be text, not " + shown(v));
    return v.get<std::string>();
}

// The rules for a name being given to an object. References are split at the first '/', so an
// object called "Dock/Lamp" could never be found: the search would be for "Dock". Fields that
// refer to an object use `text` or `reference` instead, since a path with slashes is allowed
// there.
std::string objectName(const json& v, const Where& where, const std::string& field) {
    std::string name = text(v, where, field);
    if (name.empty()) where.fail(field, "must not be empty");
    if (name.size() > kMaxNameLength)
        where.fail(field, "is longer than " + std::to_string(kMaxNameLength) + " characters");
    if (name.find('/') != std::string::npos) where.fail(field, "must not contain '/' (it separates a path)");
    return name;
}

// The level's own numbers, handed down to `plannedValue` so that shared objects and looks can
// follow them. `parse` fills it once the countdown and missiles have been read and checked.
struct LevelValues {
    int countdown = 0;
    int missiles = LevelPlan::kUnlimitedMissiles;
};

// A number field may name a level value instead: "$countdown", "$missiles".
std::optional<json> levelValue(const json& v, const LevelValues& values) {
    // Nothing is returned for other text, even text starting with '$', so it stays the value the
    // file gave and is judged by the kind of its field. With a countdown of 90, "$countdown"
    // becomes the number 90; on a text field that number is then refused, as it is no longer text.
    if (!v.is_string()) return std::nullopt;
    const std::string& name = v.get_ref<const std::string&>();
    if (name == "$countdown") return json(values.countdown);
    if (name == "$missiles") return json(values.missiles);
    return std::nullopt;
}

// Checks one JSON value against the kind of the field it is meant for and gives it in the form the
// plan keeps. Plain values are final here. References to objects stay names, since no object
// exists yet, and `build` looks them up. `field` serves the error messages alone.
PlannedValue plannedValue(const json& given, const engine::FieldInfo& info, const LevelValues& values,
                          const Where& where, const std::string& field) {
    using engine::FieldKind;
    // The level value is put in before the switch, so it goes through the same type and range
    // checks as a number written in the file.
    json v = levelValue(given, values).value_or(given);
    // Applies the field's own range to whole numbers, numbers and text. The other kinds do not
    // pass through it: a colour has its 0 to 1 test below, and references are checked for their
    // target later.
    auto checked = [&](engine::FieldValue value) -> PlannedValue {
        std::string problem = info.rangeProblem(value);
        if (!problem.empty()) where.fail(field, problem);
        return value;
    };
    // Null is the way to clear a reference: it gives an empty name, which `checkNames` lets pass
    // and `build` turns into a null pointer. An empty string is refused, so that a forgotten name
    // is not taken for a wish to clear the field.
    auto reference = [&](const json& r, const std::string& f) {
        if (r.is_null()) return ObjectName{};
        if (!r.is_string() || r.get_ref<const std::string&>().empty())
            where.fail(f, "must name an object, not " + shown(r));
        return ObjectName{r.get<std::string>()};
    };
    switch (info.kind) {
        case FieldKind::Bool:
            if (!v.is_boolean()) where.fail(field, "must be true or false, not " + shown(v));
            return engine::FieldValue(v.get<bool>());
        case FieldKind::Int: {
            // The way the number is written counts: 3 is a whole number to the parser, 3.0 is not
            // and is refused.
            if (!v.is_number_integer()) where.fail(field, "must be a whole number, not " + shown(v));
            // The parser stores a number without a minus sign as unsigned, and it must be compared
            // as such: 18446744073709551615 read as a signed value would be -1 and slip through.
            // 3000000000 fails in the first branch, being above 2147483647, and -3000000000 in the
            // second.
            if (v.is_number_unsigned() ? v.get<unsigned long long>() > std::numeric_limits<int>::max()
                                       : (v.get<long long>() > std::numeric_limits<int>::max() ||
                                          v.get<long long>() < std::numeric_limits<int>::min()))
                where.fail(field, "is " + shown(v) + ", too large for a whole-number field");
            return checked(v.get<int>());
        }
        case FieldKind::Float:
            if (!finiteNumber(v)) where.fail(field, "must be a number, not " + shown(v));
            // Measured while still a double, before it is narrowed: 1e39 is a good double but lies
            // beyond the largest float, about 3.4e38.
            if (std::abs(v.get<double>()) > std::numeric_limits<float>::max())
                where.fail(field, "is " + shown(v) + ", too large for a number field");
            return checked(v.get<float>());
        case FieldKind::Text:
            return checked(text(v, where, field));
        case FieldKind::Vec3:
            return engine::FieldValue(vec3(v, where, field));
        case FieldKind::Color: {
            if (!v.is_array() || (v.size() != 3 && v.size() != 4) || !std::all_of(v.begin(), v.end(), finiteNumber))
                where.fail(field, "must be a colour of 3 or 4 numbers from 0 to 1, not " + shown(v));
            // Three numbers give an opaque colour: [0.2, 0.4, 0.6] gets an alpha of 1. The loop
            // below covers the alpha too, whether given or filled in.
            glm::vec4 c(v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), v.size() == 4 ? v[3].get<float>() : 1.0f);
            for (int i = 0; i < 4; ++i)
                if (c[i] < 0.0f || c[i] > 1.0f) where.fail(field, "must be a colour of numbers from 0 to 1, not " + dumped(v));
            return engine::FieldValue(c);
        }
        case FieldKind::Object:
        case FieldKind::Component:
            return reference(v, field);
        case FieldKind::ObjectList: {
            if (!v.is_array()) where.fail(field, "must be a list of object names, not " + shown(v));
            std::vector<ObjectName> names;
            // Each entry carries its index in the error, as in "targets[2]". A null entry is kept
            // as an empty name, so the list that `build` sets has a null pointer at that place and
            // the later entries keep their positions.
            for (size_t i = 0; i < v.size(); ++i) names.push_back(reference(v[i], field + "[" + std::to_string(i) + "]"));
            return names;
        }
        case FieldKind::Call: {
            if (!v.is_object()) where.fail(field, "must be { \"target\": object, \"method\": name }, not " + shown(v));
            // Asked before the two `contains` checks, so that a misspelt "metod" is reported as an
            // unknown key rather than as a missing method.
            onlyKeys(v, {"target", "method"}, where, field + ".");
            if (!v.contains("target")) where.fail(field + ".target", "is missing");
            if (!v.contains("method")) where.fail(field + ".method", "is missing");
            CallName call{reference(v["target"], field + ".target").path, text(v["method"], where, field + ".method")};
            // `reference` accepts null and gives an empty name for it. That clears an ordinary
            // reference, but a call without a target is refused.
            if (call.target.empty()) where.fail(field + ".target", "must name an object");
            if (call.method.empty()) where.fail(field + ".method", "must not be empty");
            return call;
        }
    }
    where.fail(field, "has a kind the loader does not know");
}

// Reads a two-level object, class name and then field name, into a flat list that `build` applies
// in order. The json type keeps its keys sorted, so that order is alphabetical and not the order
// in the file; fields should not depend on which is set first.
std::vector<PlannedField> plannedFields(const json& fields, const LevelVocabulary& vocabulary,
                                        const LevelValues& values, const Where& where, const std::string& prefix) {
    if (!fields.is_object()) where.fail(prefix, "must be an object of classes and their fields, not " + shown(fields));
    std::vector<PlannedField> out;
    for (const auto& [className, settings] : fields.items()) {
        const std::string classField = prefix + "." + bounded(className);
        // The table is looked up by class name alone. Whether the placed object really has such a
        // component is found out in `build`, when the object exists.
        const engine::FieldTable* table = vocabulary.fields->find(className);
        if (!table) {
            std::string known;
            for (const auto& n : vocabulary.fields->names()) known += (known.empty() ? "" : ", ") + n;
            where.fail(classField, "no class of that name has fields a level may set (they are: " + known + ")");
        }
        if (!settings.is_object()) where.fail(classField, "must be an object of fields, not " + shown(settings));
        for (const auto& [fieldName, value] : settings.items()) {
            const std::string field = classField + "." + bounded(fieldName);
            const engine::FieldInfo* info = table->find(fieldName);
            if (!info) {
                std::string known;
                for (const auto* f : table->all()) known += (known.empty() ? "" : ", ") + f->name;
                where.fail(field, className + " has no such field (its fields are: " + known + ")");
            }
            // `info` points into the vocabulary's table and `build` calls `set` through it, so the
            // field tables must live as long as the plan does.
            out.push_back({className, info, plannedValue(value, *info, values, where, field), field});
        }
    }
    return out;
}

// A level-wide setting standing for fields of one class of a shared object,
// named "<prefix>.<field>" in errors: "stars" sets the complete page's grading.
std::vector<PlannedField> levelWideFields(const json& given, const std::string& className,
                                          const LevelVocabulary& vocabulary, const LevelValues& values,
                                          const Where& where, const std::string& prefix) {
    // Like `plannedFields` with the class fixed beforehand, so the file writes the fields
    // directly: an error reads "stars.twoStarHull" with no class name in between.
    if (!given.is_object()) where.fail(prefix, "must be an object of " + className + " fields, not " + shown(given));
    const engine::FieldTable* table = vocabulary.fields->find(className);
    if (!table) where.fail(prefix, className + " has no fields a level may set");
    std::vector<PlannedField> out;
    for (const auto& [fieldName, value] : given.items()) {
        const std::string field = prefix + "." + bounded(fieldName);
        const engine::FieldInfo* info = table->find(fieldName);
        if (!info) where.fail(field, "is not a field of " + className);
        out.push_back({className, info, plannedValue(value, *info, values, where, field), field});
    }
    return out;
}

// Puts `fields` on the part `path` of the shared object `owner`.
void settleOn(LevelPlan& plan, const std::string& owner, const std::string& path, std::vector<PlannedField> fields,
              const Where& where, const std::string& field) {
    // Searches what has been placed so far, so it must run after the base file's and the level's
    // objects are in the plan.
    auto it = std::find_if(plan.placements.begin(), plan.placements.end(),
                           [&](const Placement& p) { return p.name == owner; });
    if (it == plan.placements.end()) where.fail(field, "needs the shared object '" + owner + "', which is not placed");
    PartSettings part;
    part.path = path;
    part.fields = std::move(fields);
    // Added behind the object's existing parts. `build` goes through the parts in order, so where
    // both set the same field the value settled here is the one that stays.
    it->parts.push_back(std::move(part));
}

// The stars' thresholds: three stars ask at least what two do, and no more
// time than the countdown gives.
void checkStars(const std::vector<PlannedField>& fields, int countdown, const Where& where) {
    // Finds a threshold by field name and gives it as a double, whether the field is a float or an
    // int. One the level leaves out counts with StarGrade's default, so the comparisons below hold
    // for the full set even when the level changes just one of them.
    auto number = [&](const char* name, double fallback) {
        for (const PlannedField& f : fields)
            if (f.info->name == name)
                if (auto* v = std::get_if<engine::FieldValue>(&f.value)) {
                    if (auto* x = std::get_if<float>(v)) return static_cast<double>(*x);
                    if (auto* n = std::get_if<int>(v)) return static_cast<double>(*n);
                }
        return fallback;
    };
    const StarGrade defaults;
    if (number("threeStarHull", defaults.threeStarHull) < number("twoStarHull", defaults.twoStarHull))
        where.fail("stars.threeStarHull", "must be at least twoStarHull: three stars ask at least what two do");
    if (number("threeStarTime", defaults.threeStarTime) < number("twoStarTime", defaults.twoStarTime))
        where.fail("stars.threeStarTime", "must be at least twoStarTime: three stars ask at least what two do");
    // The numbers are the seconds left on the clock: with a countdown of 120 a threshold of 150
    // could not be met, while 120 itself is let through.
    if (number("threeStarTime", defaults.threeStarTime) > countdown)
        where.fail("stars.threeStarTime", "asks for more seconds than the countdown of " + std::to_string(countdown) +
                                              " gives");
}

// The look a level names, from the looks file (every entry of which is
// checked, used or not), with the level's own changes, goes on the shared
// "Sea"; its lamps are placed round the spawn.
void applyLook(LevelPlan& plan, const json& given, const LevelVocabulary& vocabulary, const LevelValues& values,
               const Where& where) {
    // The look may be a bare name or an object with a name and changes of its own. Both forms end
    // up in `name`; the changes are read further down, once the named look is known to exist.
    std::string name;
    if (given.is_string()) {
        name = given.get<std::string>();
    } else if (given.is_object() && given.contains("name")) {
        name = text(given["name"], where, "look.name");
    } else {
        where.fail("look", "must name a look, or be { \"name\": look, and fields to change }, not " + shown(given));
    }
    // `looks` is null when no looks file was found. That is no problem in itself; it becomes one
    // here, when a level asks for a look.
    if (!vocabulary.looks) where.fail("look", "names '" + bounded(name) + "', but no looks file was read");
    const LookFile& file = *vocabulary.looks;
    const json book = parseJson(file.text, file.name);
    const Where bookWhere{file.name, "the file"};
    if (!book.is_object() || !book.contains("looks") || !book["looks"].is_object())
        bookWhere.fail("looks", "must be an object of named looks");
    onlyKeys(book, {"looks"}, bookWhere, "");
    const engine::FieldTable* sea = vocabulary.fields->find("SeaEnvironment");
    const engine::FieldTable* lampTable = vocabulary.fields->find("Lamp");
    if (!sea || !lampTable) where.fail("look", "the game has no SeaEnvironment or Lamp fields to set");
    // Serves both places where sea fields are written. For an entry of the looks file
    // `lampsAllowed` is true, and "lamps" is left for the loop below. For the level's own changes
    // it is false: "name" is skipped as already used, and "lamps" is refused unless the sea has a
    // field called that.
    auto seaFields = [&](const json& entry, const Where& at, const std::string& prefix, bool lampsAllowed) {
        std::vector<PlannedField> out;
        for (const auto& [key, value] : entry.items()) {
            if (key == "lamps" && lampsAllowed) continue;
            if (key == "name" && !lampsAllowed) continue;
            const engine::FieldInfo* info = sea->find(key);
            if (!info) {
                std::string known;
                for (const auto* f : sea->all()) known += (known.empty() ? "" : ", ") + f->name;
                at.fail(prefix + bounded(key), "is not a field of the sea (they are: " + known + (lampsAllowed ? ", lamps)" : ")"));
            }
            out.push_back({"SeaEnvironment", info, plannedValue(value, *info, values, at, prefix + key), prefix + key});
        }
        return out;
    };
    std::vector<PlannedField> chosen;
    std::vector<Placement> lamps;
    std::string names;
    // Goes through the whole book and keeps the one look that matches; the others are read for
    // their errors and dropped. A mistake in a look this level does not use therefore still stops
    // it from loading. Level values such as "$countdown" take this level's numbers.
    for (const auto& [lookName, entry] : book["looks"].items()) {
        names += (names.empty() ? "" : ", ") + lookName;
        const Where at{file.name, "looks '" + bounded(lookName) + "'"};
        if (!entry.is_object()) at.fail("-", "must be an object of sea fields, not " + shown(entry));
        std::vector<PlannedField> fields = seaFields(entry, at, "", true);
        std::vector<Placement> placed;
        if (entry.contains("lamps")) {
            const json& list = entry["lamps"];
            if (!list.is_array()) at.fail("lamps", "must be a list of lamps, not " + shown(list));
            // Counted before the loop, so that an overlong list is refused without building a
            // placement for each entry.
            if (list.size() > static_cast<size_t>(LevelFile::kMaxLookLamps))
                at.fail("lamps", "holds " + std::to_string(list.size()) + " lamps; a look may put down at most " +
                                     std::to_string(LevelFile::kMaxLookLamps) + ", the point lights a view is shaded with");
            for (size_t i = 0; i < list.size(); ++i) {
                const std::string field = "lamps[" + std::to_string(i) + "]";
                const json& lamp = list[i];
                if (!lamp.is_object() || !lamp.contains("position"))
                    at.fail(field, "must be an object with a position (from the spawn) and, if wanted, Lamp fields");
                Placement p;
                p.file = file.name;
                p.entry = at.entry + " " + field;
                // From here on a look's lamp is an ordinary placement, as if the level had listed
                // it, and `build` needs no case of its own for it. The numbering starts at 1: the
                // entry at index 0 becomes "LookLamp1". An object placed under the same name is
                // reported by `checkNames`.
                p.templateName = "Lamp";
                p.name = "LookLamp" + std::to_string(i + 1);
                // The position stays the offset written in the file; `build` turns it by the
                // spawn's heading and adds the spawn's position.
                p.atSpawn = true;
                p.position = vec3(lamp["position"], at, field + ".position");
                PartSettings root;
                for (const auto& [key, value] : lamp.items()) {
                    if (key == "position") continue;
                    const engine::FieldInfo* info = lampTable->find(key);
                    if (!info) at.fail(field + "." + bounded(key), "is not a field of Lamp");
                    // Two names for the same field: the one given to `plannedValue` is the
                    // spelling in the looks file, the stored one is for errors in `build`, where
                    // the entry already says which look and which lamp.
                    root.fields.push_back({"Lamp", info, plannedValue(value, *info, values, at, field + "." + key),
                                           "fields.Lamp." + key});
                }
                p.parts.push_back(std::move(root));
                placed.push_back(std::move(p));
            }
        }
        // Moving is fine here, as both lists belong to this turn of the loop and are not read
        // again.
        if (lookName == name) {
            chosen = std::move(fields);
            lamps = std::move(placed);
        }
    }
    // Asked of the book and not judged by `chosen` being empty, because a look with no fields is
    // allowed. It waits until after the loop so that the message can list the names gathered
    // there.
    if (!book["looks"].contains(name))
        where.fail("look", "names '" + bounded(name) + "', which " + file.name + " does not hold (its looks are: " +
                               bounded(names) + ")");
    if (given.is_object()) {
        std::vector<PlannedField> own = seaFields(given, where, "look.", false);
        chosen.insert(chosen.end(), own.begin(), own.end());  // set after the look's, so they win
    }
    // An empty path means the object itself, so the fields go to the SeaEnvironment on the "Sea"
    // and not to a child of it.
    settleOn(plan, "Sea", "", std::move(chosen), where, "look");
    // Growing the list may move its elements, which would break a pointer or iterator into it;
    // `settleOn` has finished with its own by now.
    for (Placement& p : lamps) plan.placements.push_back(std::move(p));
}

// Reads one entry of an "objects" list. The part with the empty path stands for the object itself
// and is put in first, even when it sets nothing; the named children follow. `build` relies on
// that order when it applies them.
Placement placement(const json& o, size_t index, const std::string& file, const LevelVocabulary& vocabulary,
                    const LevelValues& values) {
    Where where{file, "objects[" + std::to_string(index) + "]"};
    if (!o.is_object()) where.fail("-", "must be an object, not " + shown(o));
    Placement p;
    p.file = file;
    // The name is read before the rest so that later errors can carry it: "objects[3]" becomes
    // "objects[3] 'Pier'", which is easier to find than a count. For the same reason the check for
    // unknown keys waits until after it.
    if (o.contains("name")) {
        p.name = objectName(o["name"], where, "name");
        where.entry += " '" + p.name + "'";
    } else {
        where.fail("name", "is missing: every placed object has a name");
    }
    p.entry = where.entry;
    onlyKeys(o, {"template", "name", "at", "position", "rotation", "scale", "tag", "active", "parent", "fields", "parts"},
             where, "");
    if (!o.contains("template")) where.fail("template", "is missing");
    p.templateName = text(o["template"], where, "template");
    if (!vocabulary.templates->has(p.templateName)) {
        std::string known;
        for (const auto& n : vocabulary.templates->names()) known += (known.empty() ? "" : ", ") + n;
        where.fail("template", "no template is called " + shown(o["template"]) + " (they are: " + known + ")");
    }
    if (o.contains("at")) {
        // A json value of another type compares as unequal to text, so a number or a list ends in
        // the same message.
        if (o["at"] != "spawn") where.fail("at", "must be \"spawn\", not " + shown(o["at"]));
        p.atSpawn = true;
    }
    if (o.contains("position")) p.position = vec3(o["position"], where, "position");
    if (o.contains("rotation")) p.rotation = vec3(o["rotation"], where, "rotation");
    if (o.contains("scale")) {
        p.scale = vec3(o["scale"], where, "scale");
        // Zero would flatten the object along that axis and a negative value would mirror it.
        if (glm::any(glm::lessThanEqual(p.scale, glm::vec3(0.0f)))) where.fail("scale", "must be above 0 on every axis");
    }
    if (o.contains("tag")) p.tag = text(o["tag"], where, "tag");
    if (o.contains("parent")) {
        // Read with `text` and not `objectName`, since a parent may be a path to a child of a
        // placed object, such as "Dock/Arm".
        p.parent = text(o["parent"], where, "parent");
        if (p.parent.empty()) where.fail("parent", "must name a placed object");
    }
    PartSettings root;
    if (o.contains("active")) {
        if (!o["active"].is_boolean()) where.fail("active", "must be true or false, not " + shown(o["active"]));
        // Left unset when the key is absent, and then `build` leaves the object switched as its
        // template has it. That is different from false, which switches it off.
        root.active = o["active"].get<bool>();
    }
    if (o.contains("fields")) root.fields = plannedFields(o["fields"], vocabulary, values, where, "fields");
    p.parts.push_back(std::move(root));
    if (o.contains("parts")) {
        const json& parts = o["parts"];
        if (!parts.is_object()) where.fail("parts", "must be an object of child paths, not " + shown(parts));
        for (const auto& [path, settings] : parts.items()) {
            const std::string field = "parts." + bounded(path);
            // An empty path would mean the object itself, whose settings belong under "active" and
            // "fields" beside the name.
            if (path.empty()) where.fail(field, "must name a child below the object");
            if (!settings.is_object()) where.fail(field, "must be an object, not " + shown(settings));
            onlyKeys(settings, {"active", "fields"}, where, field + ".");
            PartSettings part;
            part.path = path;
            if (settings.contains("active")) {
                if (!settings["active"].is_boolean()) where.fail(field + ".active", "must be true or false");
                part.active = settings["active"].get<bool>();
            }
            if (settings.contains("fields"))
                part.fields = plannedFields(settings["fields"], vocabulary, values, where, field + ".fields");
            p.parts.push_back(std::move(part));
        }
    }
    return p;
}

// Appends one file's objects to the plan in the order they are listed, which is also the order
// `build` makes them in. A file without "objects" adds nothing; `parse` insists on the key for the
// level itself.
void placements(const json& doc, const std::string& file, const LevelVocabulary& vocabulary, const LevelValues& values,
                std::vector<Placement>& out) {
    if (!doc.contains("objects")) return;
    const json& list = doc["objects"];
    if (!list.is_array()) throw LevelFileError(file, "the file", "objects", "must be a list of objects, not " + shown(list));
    if (list.size() > LevelFile::kMaxObjects)
        throw LevelFileError(file, "the file", "objects",
                             "holds " + std::to_string(list.size()) + " objects, more than the " +
                                 std::to_string(LevelFile::kMaxObjects) + " a level may hold");
    for (size_t i = 0; i < list.size(); ++i) out.push_back(placement(list[i], i, file, vocabulary, values));
}

// "Dock/Arm/Hook" gives "Dock". Without a slash `find` gives npos, and the whole text comes back.
std::string firstSegment(const std::string& path) { return path.substr(0, path.find('/')); }

// Every name a reference uses must be placed by the rig or the level.
void checkNames(const LevelPlan& plan) {
    // The names are gathered in full before a reference is looked at, so an object may refer to
    // one placed further down the list or in the other file.
    std::map<std::string, const Placement*> placed;
    for (const Placement& p : plan.placements) {
        // `emplace` keeps the entry already there, so on a duplicate `it` leads to the first owner
        // and the message can name both. Unique names matter further on: `build` keeps one object
        // per name.
        auto [it, fresh] = placed.emplace(p.name, &p);
        if (!fresh)
            throw LevelFileError(p.file, p.entry, "name",
                                 "'" + p.name + "' is already the name of " + it->second->entry + " in " +
                                     it->second->file);
    }
    auto check = [&](const Placement& p, const std::string& field, const std::string& path) {
        // Just the first segment can be judged here, as the children below it come from templates
        // and exist after `build` has made them; `resolve` checks the rest of the path there. An
        // empty path is a cleared reference and needs no target.
        if (path.empty() || placed.count(firstSegment(path))) return;
        throw LevelFileError(p.file, p.entry, field, "names '" + bounded(path) + "', but no object is placed as '" +
                                                         bounded(firstSegment(path)) + "'");
    };
    for (const Placement& p : plan.placements) {
        // Catches a parent that is the object itself or a path below it, as "Dock/Arm" would be
        // for "Dock". Circles through two or more objects are found in `build`, when the parents
        // are joined.
        check(p, "parent", p.parent);
        if (!p.parent.empty() && firstSegment(p.parent) == p.name)
            throw LevelFileError(p.file, p.entry, "parent", "names the object itself");
    }
    for (const Placement& p : plan.placements)
        for (const PartSettings& part : p.parts)
            for (const PlannedField& f : part.fields) {
                // Values held as a plain FieldValue match none of the three tests and are passed
                // over, since they refer to nothing by name.
                if (auto* name = std::get_if<ObjectName>(&f.value)) check(p, f.where, name->path);
                if (auto* list = std::get_if<std::vector<ObjectName>>(&f.value))
                    for (const ObjectName& n : *list) check(p, f.where, n.path);
                if (auto* call = std::get_if<CallName>(&f.value)) check(p, f.where + ".target", call->target);
            }
}

// Gives null when nothing lies at the path; the callers turn that into an error naming their own
// field.
engine::GameObject* childAt(engine::GameObject& root, const std::string& path) {
    engine::Transform* t = root.transform().find(path);
    return t ? &t->gameObject() : nullptr;
}

// What a template's components cannot work without must be there once the
// file's fields are set.
void checkRequiredFields(const Placement& p, engine::GameObject& root) {
    // Reads the values from the live components, so a field counts as filled whether the template
    // or the level set it. It must therefore run after `build` has applied the fields.
    eachBelow(root, [&](engine::GameObject& node) {
        for (const auto& c : node.components())
            for (const engine::FieldInfo* f : c->fields().all())
                if (f->required && engine::isEmptyFieldValue(f->get(*c)))
                    throw LevelFileError(p.file, p.entry, fieldPath(root, node, c->fields().className(), f->name),
                                         "is required: " + c->fields().className() + " cannot work without it");
    });
}

// A shuttling prop needs something to move and a run of some length; the
// markers' places are known once everything is placed.
void checkShuttles(const Placement& p, engine::GameObject& root) {
    eachBelow(root, [&](engine::GameObject& node) {
        // Nodes without a Lerp are passed over. Since a marker can belong to another placement,
        // this must wait until the placements have their parents and fields.
        const Lerp* mover = node.getComponent<Lerp>();
        if (!mover) return;
        if (!mover->moveThisObject && !mover->objectToUse)
            throw LevelFileError(p.file, p.entry, fieldPath(root, node, "Lerp", "objectToUse"),
                                 "is required unless moveThisObject is true: Lerp has nothing to move");
        const engine::GameObject* a = mover->pointA.get();
        const engine::GameObject* b = mover->pointB.get();
        // The comparison is exact: markers a hair apart still make a run. With a marker unset
        // there is no distance to judge, so nothing is reported here.
        if (a && b && a->transform().position() == b->transform().position())
            throw LevelFileError(p.file, p.entry, fieldPath(root, node, "Lerp", "pointB"),
                                 "stands where pointA '" + a->name() + "' does: the run has no length");
    });
}

// A ship's agent must start on water its navigation mesh is baked from, and
// not inside a block cut out of it; else it would never move.
void checkAgentsStandOnWater(const std::vector<std::pair<const Placement*, engine::GameObject*>>& built) {
    // The water and the blocks are gathered in a pass of their own, because a ship may be listed
    // before the Waterway it floats on.
    std::vector<const Waterway*> water;
    std::vector<const Block*> blocks;
    for (const auto& [p, object] : built) {
        if (auto* w = object->getComponent<Waterway>()) water.push_back(w);
        // A block counts as an obstacle when it is both solid and set to stop ships; a ship may
        // start inside one that lacks either.
        if (auto* b = object->getComponent<Block>(); b && b->solid && b->blocksShips) blocks.push_back(b);
    }
    for (const auto& [p, object] : built) {
        if (!object->getComponent<engine::NavMeshAgent>()) continue;
        const glm::vec3 at = object->transform().position();
        // Room to spare: a float printed with %g takes at most 12 characters, as in -1.23457e+38,
        // so three of them with brackets, commas and spaces come to 42 and the closing zero.
        char where[96];
        std::snprintf(where, sizeof where, "(%g, %g, %g)", at.x, at.y, at.z);
        // In a level without a Waterway `any_of` runs over an empty list and gives false, so a
        // ship placed there is refused as well.
        const bool onWater = std::any_of(water.begin(), water.end(), [&](const Waterway* w) { return w->covers(at, 4.0f); });
        if (!onWater)
            throw LevelFileError(p->file, p->entry, "position",
                                 std::string("is off the ships' water: no Waterway covers ") + where);
        for (const Block* b : blocks)
            if (b->covers(at))
                throw LevelFileError(p->file, p->entry, "position",
                                     std::string("is inside '") + b->gameObject().name() + "', which ships go round");
    }
}

}  // namespace

// Builds one line out of the parts, such as "levels/Level3.json: the level: countdown: is
// missing". A field of "-" stands for no field in particular and is left out of the line. The
// parts are shortened in the message, while `entry_` and `field_` keep what was passed in.
LevelFileError::LevelFileError(const std::string& file, const std::string& entry, const std::string& field,
                               const std::string& problem)
    : std::runtime_error(file + ": " + bounded(entry) + ": " + (field == "-" ? "" : bounded(field) + ": ") +
                         bounded(problem)),
      file_(file),
      entry_(entry),
      field_(field) {}

// The order inside matters. The countdown and missiles come before the objects, which may refer to
// them; the base file's objects come before the level's; the look and stars follow, as they add to
// objects already placed; and the names are checked last, over the finished list.
LevelPlan LevelFile::parse(const std::string& baseText, const std::string& baseName, const std::string& levelText,
                           const std::string& levelName, int number, const LevelVocabulary& vocabulary) {
    LevelPlan plan;
    plan.number = number;
    plan.file = levelName;
    json level = parseJson(levelText, levelName);
    Where where{levelName, "the level"};
    if (!level.is_object()) where.fail("-", "must be an object with the level's countdown, spawn and objects");
    onlyKeys(level, {"title", "brief", "look", "stars", "countdown", "missiles", "spawn", "objects"}, where, "");
    if (level.contains("title")) plan.title = bounded(text(level["title"], where, "title"));
    if (level.contains("brief")) plan.brief = bounded(text(level["brief"], where, "brief"));
    if (!level.contains("countdown")) where.fail("countdown", "is missing");
    const json& countdown = level["countdown"];
    // The type is tested first, so the conversions that follow work on a whole number. One too
    // large for long long turns negative in the conversion and is refused by the lower bound.
    if (!countdown.is_number_integer() || countdown.get<long long>() < 10 || countdown.get<long long>() > 3600)
        where.fail("countdown", "must be a whole number of seconds from 10 to 3600, not " + shown(countdown));
    plan.countdown = countdown.get<int>();
    // Without the key the plan keeps the value it started with. Zero is accepted and is something
    // else: a level played with no missiles.
    if (level.contains("missiles")) {
        const json& missiles = level["missiles"];
        if (!missiles.is_number_integer() || missiles.get<long long>() < 0 ||
            missiles.get<long long>() > LevelPlan::kMostMissiles)
            where.fail("missiles", "must be a whole number of missiles from 0 to " +
                                       std::to_string(LevelPlan::kMostMissiles) + ", not " + shown(missiles));
        plan.missiles = missiles.get<int>();
    }
    if (!level.contains("spawn")) where.fail("spawn", "is missing");
    const json& spawn = level["spawn"];
    if (!spawn.is_object()) where.fail("spawn", "must be an object with a position and a heading");
    onlyKeys(spawn, {"position", "heading"}, where, "spawn.");
    if (!spawn.contains("position")) where.fail("spawn.position", "is missing");
    plan.spawnPosition = vec3(spawn["position"], where, "spawn.position");
    if (spawn.contains("heading")) {
        // Both signs are accepted, so -90 and 270 are two ways to write the same heading.
        if (!finiteNumber(spawn["heading"]) || std::abs(spawn["heading"].get<double>()) > 360.0)
            where.fail("spawn.heading", "must be degrees from -360 to 360, not " + shown(spawn["heading"]));
        plan.spawnHeading = spawn["heading"].get<float>();
    }

    if (!level.contains("objects"))
        where.fail("objects", "is missing: a level places its objects, the goal ring among them");

    LevelValues values{plan.countdown, plan.missiles};
    // An empty text means there are no shared objects. A level that then sets a look or stars has
    // to place "Sea" or "Pages" itself, or `settleOn` refuses it.
    if (!baseText.empty()) {
        json base = parseJson(baseText, baseName);
        Where baseWhere{baseName, "the file"};
        if (!base.is_object()) baseWhere.fail("-", "must be an object with the shared objects");
        onlyKeys(base, {"objects"}, baseWhere, "");
        // Placed ahead of the level's, so when a level reuses a shared name, the duplicate is
        // reported against the level's entry.
        placements(base, baseName, vocabulary, values, plan.placements);
    }
    placements(level, levelName, vocabulary, values, plan.placements);
    if (level.contains("look")) applyLook(plan, level["look"], vocabulary, values, where);
    if (level.contains("stars")) {
        std::vector<PlannedField> stars = levelWideFields(level["stars"], "StarGrade", vocabulary, values, where, "stars");
        checkStars(stars, plan.countdown, where);
        // The grading sits on a child of the shared "Pages" object. Whether that child exists is
        // not known until `build` has made the template.
        settleOn(plan, "Pages", "LevelCompletePage", std::move(stars), where, "stars");
    }
    // Comes after the look, so that its lamps are compared with the other names too.
    checkNames(plan);
    return plan;
}

LevelPlan LevelFile::load(const std::vector<std::filesystem::path>& folders, int number,
                          const LevelVocabulary& vocabulary) {
    // Finds the file in the first folder that has it, so earlier folders take precedence over
    // later ones. When none has it the path in the last folder is returned, and the read that
    // follows fails under a full path the user can look up.
    auto first = [&](const std::filesystem::path& relative) {
        // A designer's entry counts even when it leads nowhere or round in a
        // loop: its fault is then reported under its own path, rather than
        // the shipped file opening in its place.
        for (const auto& folder : folders)
            if (engine::pathHasEntry(folder / relative)) return folder / relative;
        return folders.empty() ? relative : folders.back() / relative;
    };
    // The two files are looked for separately: a level from one folder can be combined with the
    // base file of another.
    const std::filesystem::path base = first(std::filesystem::path("levels") / "base.json");
    const std::filesystem::path level = first(levelPath(number));
    auto read = [](const std::filesystem::path& file) {
        // Changes the reader's error into a LevelFileError, so callers have one type to catch
        // whether a file cannot be read or has wrong contents.
        try {
            return readContentFile(file, kMaxFileBytes);
        } catch (const ContentFileError& e) {
            throw LevelFileError(file.string(), "the file", "-", e.problem());
        }
    };
    std::string baseText = read(base);
    std::string levelText = read(level);
    // Looks the caller already supplies are used as they are, and the folders are not searched for
    // others.
    if (vocabulary.looks) return parse(baseText, base.string(), levelText, level.string(), number, vocabulary);
    // The looks the level may name come from the same folders.
    const LookFile looks = readLooks(folders);
    // The caller's vocabulary is const, so the looks go into a copy. The copy points at the local
    // `looks`, which lives until `parse` has returned. An empty name means no folder had a looks
    // file, and the pointer then stays null.
    LevelVocabulary withLooks = vocabulary;
    if (!looks.name.empty()) withLooks.looks = &looks;
    return parse(baseText, base.string(), levelText, level.string(), number, withLooks);
}

std::filesystem::path LevelFile::looksPath() { return std::filesystem::path("levels") / "looks.json"; }

// The first folder with a looks file supplies the whole book; books from several folders are not
// merged. Without one the result has an empty name, which `load` takes as "none found".
LookFile LevelFile::readLooks(const std::vector<std::filesystem::path>& folders) {
    for (const auto& folder : folders)
        if (engine::AssetFile::exists(folder / looksPath())) {
            const std::filesystem::path path = folder / looksPath();
            try {
                return {path.string(), readContentFile(path, kMaxFileBytes)};
            } catch (const ContentFileError& e) {
                throw LevelFileError(path.string(), "the file", "-", e.problem());
            }
        }
    return {};
}

// Number 3 gives "levels/Level3.json", with no padding. `levelNumbers` accepts just this spelling,
// so a number it reports leads back to the file it came from.
std::filesystem::path LevelFile::levelPath(int number) {
    return std::filesystem::path("levels") / ("Level" + std::to_string(number) + ".json");
}

// Gathers the level numbers of the given folders, sorted and without repeats. It goes by file
// names and does not open the files, so a number listed here may still fail to load.
std::vector<int> LevelFile::levelNumbers(const std::vector<std::filesystem::path>& folders) {
    std::vector<int> numbers;
    for (const auto& folder : folders) {
        // With an error code the listing reports a folder it cannot open instead of throwing,
        // which is what lets the loop turn to probing. A missing folder takes that way too and
        // yields no numbers.
        std::error_code ec;
        std::filesystem::directory_iterator listing(folder / "levels", ec);
        if (ec) {
            // A folder inside an application package cannot be listed, only
            // read from: ask for the files by name instead.
            const std::vector<int> probed = probeLevelNumbers(folder);
            numbers.insert(numbers.end(), probed.begin(), probed.end());
            continue;
        }
        for (const auto& entry : listing) {
            // The shortest name that fits is "Level1.json": 5 letters, 1 digit and 5 for the
            // ending make 11, which is the length asked for below.
            const std::string name = entry.path().filename().string();
            // "Level" + a number in plain decimal (no sign, no leading zero) + ".json".
            if (name.size() < 11 || name.rfind("Level", 0) != 0 || name.substr(name.size() - 5) != ".json") continue;
            // What is left between "Level" and ".json", 10 characters together: "Level12.json" has
            // 12, so 2 are taken from position 5, giving "12".
            const std::string digits = name.substr(5, name.size() - 10);
            // Six digits at most keep `stoi` within an int, the largest being 999999. Refusing a
            // leading zero turns away "Level07.json", which `levelPath(7)` would not find, and
            // "Level0.json" with it.
            if (digits.empty() || digits.size() > 6 || digits[0] == '0' ||
                !std::all_of(digits.begin(), digits.end(), [](unsigned char c) { return std::isdigit(c); }))
                continue;
            numbers.push_back(std::stoi(digits));
        }
    }
    std::sort(numbers.begin(), numbers.end());
    // `unique` removes equal neighbours, so it needs the sorted list. A level present in two
    // folders is listed once.
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    return numbers;
}

// Stops at the first number that is missing: with levels 1, 2 and 4 in the folder it reports 1 and
// 2. Levels read this way must be numbered from 1 without a gap.
std::vector<int> LevelFile::probeLevelNumbers(const std::filesystem::path& folder) {
    std::vector<int> numbers;
    for (int n = 1; n <= kMaxProbedLevel && engine::AssetFile::exists(folder / levelPath(n)); ++n) numbers.push_back(n);
    return numbers;
}

namespace {

// Whether the object is one the navigation mesh is baked from: the water, or
// a wall, rock, pier, hulk, breakwater or canyon side cut out of it. Their
// meshes come when the level wakes, so the pieces that make them are counted.
bool bakesIntoTheNavigation(const engine::GameObject& node) {
    // A new kind of piece that the navigation is baked from has to be added to this list, or it
    // will not count towards the cap in LevelSize.
    return node.getComponent<Block>() || node.getComponent<Waterway>() || node.getComponent<CanyonWall>() ||
           node.getComponent<Channel>() || node.getComponent<Hulk>() || node.getComponent<Breakwater>() ||
           node.getComponent<Pier>();
}

// Counts the ships and what the navigation mesh is baked from as the level is
// built, and stops the build as soon as a count passes its cap, so a level of
// a hundred ships costs no more than one of forty-nine.
struct LevelSize {
    // Running totals over the whole build, so one LevelSize must serve all the placements of a
    // level.
    int ships = 0;
    int bakeSources = 0;
    void add(const Placement& p, engine::GameObject& root) {
        // Looks through the object's tree and not just its root, as a template may bring ships or
        // walls as children. `build` calls this before parents are joined, so an object placed
        // under another is not counted a second time with its parent. A node with several of the
        // listed components counts as one source.
        eachBelow(root, [&](engine::GameObject& node) {
            if (node.getComponent<engine::NavMeshAgent>()) ++ships;
            if (bakesIntoTheNavigation(node)) ++bakeSources;
        });
        // The cap itself is allowed. The placement blamed is the one that took the total past it,
        // not necessarily the one with the most ships.
        if (ships > LevelFile::kMaxShips)
            throw LevelFileError(p.file, p.entry, "template",
                                 "is ship " + std::to_string(ships) + ", more than the " +
                                     std::to_string(LevelFile::kMaxShips) + " ships a level may hold");
        if (bakeSources > LevelFile::kMaxBakeSources)
            throw LevelFileError(p.file, p.entry, "template",
                                 "brings what the ships' navigation is baked from (the water, walls, rocks, piers) "
                                 "to " + std::to_string(bakeSources) + " objects, more than the " +
                                     std::to_string(LevelFile::kMaxBakeSources) + " a level may hold");
    }
};

// The ships' water the level lays out, in square metres, checked once the
// fields have set each Waterway's size: the bake's grid covers it, and its
// cost grows with every outline cut into it.
void checkWaterArea(const std::vector<std::pair<const Placement*, engine::GameObject*>>& built) {
    // Summed over the pieces as they are, so water laid twice over the same place counts twice.
    double area = 0.0;
    for (const auto& [p, object] : built) {
        const Waterway* water = object->getComponent<Waterway>();
        if (!water) continue;
        // The scale stretches the size, parents included, which is why this waits until they are
        // joined. A size of 200 by 50 with a scale of 2 along x covers 400 x 50 = 20000 square
        // metres. The absolute value keeps a mirrored piece from taking area off the total.
        const glm::vec3 scale = glm::abs(object->transform().lossyScale());
        area += static_cast<double>(water->size.x * scale.x) * static_cast<double>(water->size.z * scale.z);
        if (area > LevelFile::kMaxWaterArea)
            throw LevelFileError(p->file, p->entry, "fields.Waterway.size",
                                 "brings the ships' water to " + std::to_string(static_cast<long long>(area)) +
                                     " square metres, more than the " +
                                     std::to_string(static_cast<long long>(LevelFile::kMaxWaterArea)) +
                                     " a level may hold");
    }
}

}  // namespace

void LevelFile::checkHasGoal(const LevelPlan& plan, engine::World& world) {
    // A goal placed switched off still counts: a set-piece may switch it on.
    const auto all = world.allObjects();
    // Looks for the component and not for a template's name, so a goal made in another way counts
    // as well. `build` does not make this check; it is for the caller to ask, after building.
    if (std::none_of(all.begin(), all.end(), [](engine::GameObject* o) { return o->getComponent<targetScript>(); }))
        throw LevelFileError(plan.file, "the level", "objects",
                             "has no goal: place a \"GoalRing\", or the level can never be won");
}

// Works in passes over the whole level: make the objects, join parents, set fields, check, and
// switch on or off. Each pass relies on the one before being complete, since an object may refer
// to another listed anywhere in the plan. The plan should come from `parse`, whose checks, unique
// names among them, are not repeated here.
void LevelFile::build(const LevelPlan& plan, engine::World& world, const engine::TemplateRegistry& templates) {
    // Held until `build` returns, so the scope outlasts the setting of fields and the checks
    // below.
    auto scope = world.construct();
    LevelSize size;
    const glm::quat heading = glm::angleAxis(glm::radians(plan.spawnHeading), glm::vec3(0, 1, 0));
    std::map<std::string, engine::GameObject*> placed;
    std::vector<std::pair<const Placement*, engine::GameObject*>> built;
    for (const Placement& p : plan.placements) {
        glm::vec3 position = p.position;
        glm::quat rotation = glm::quat(glm::radians(p.rotation));
        if (p.atSpawn) {
            // The offset is turned by the heading before it is added. With a heading of 90, an
            // offset of (0, 0, 10) becomes (10, 0, 0), so what lies ahead of the boat stays ahead
            // of it whichever way it faces.
            position = plan.spawnPosition + heading * p.position;
            // The object's own rotation applies first and the heading on top of it. The other way
            // round, a tilted object would tilt about the wrong axis once the spawn is turned.
            rotation = heading * rotation;
        }
        engine::GameObject* object = templates.instantiate(world, p.templateName, position, rotation);
        if (!object) throw LevelFileError(p.file, p.entry, "template", "could not be built");
        object->setName(p.name);
        if (p.tag) object->setTag(*p.tag);
        object->transform().setLocalScale(p.scale);
        placed[p.name] = object;
        // Points into the plan, which must stay unchanged while this runs. The list also keeps the
        // placement order, which the map, sorted by name, does not.
        built.emplace_back(&p, object);
        // Counted straight after each object is made, so that a level over its cap stops here and
        // the rest is not instantiated.
        size.add(p, *object);
    }
    // Turns a name from the plan into an object: "Dock/Arm/Hook" finds the placed "Dock" and then
    // looks for "Arm/Hook" below it. An empty path gives null, which is how a reference is
    // cleared; a path that leads nowhere is an error.
    auto resolve = [&](const Placement& p, const std::string& field, const std::string& path) -> engine::GameObject* {
        if (path.empty()) return nullptr;
        auto it = placed.find(firstSegment(path));
        engine::GameObject* found = nullptr;
        if (it != placed.end()) {
            size_t slash = path.find('/');
            found = slash == std::string::npos ? it->second : childAt(*it->second, path.substr(slash + 1));
        }
        if (!found) throw LevelFileError(p.file, p.entry, field, "names '" + bounded(path) + "', which is not in the scene");
        return found;
    };
    for (auto& [p, object] : built)
        if (!p->parent.empty()) {
            // The parent may be listed after its child, so this waits until the objects exist.
            // With A placed under B and B under A, the first join succeeds and the second is
            // refused, because A is by then a child of B. Without that test the tree would close
            // into a ring.
            engine::GameObject* parent = resolve(*p, "parent", p->parent);
            if (parent->transform().isChildOf(object->transform()))
                throw LevelFileError(p->file, p->entry, "parent", "'" + p->parent + "' lies below this object");
            object->transform().setParent(&parent->transform(), true);
        }
    for (auto& [p, object] : built) {
        // In order, so a later part overrides an earlier one that sets the same field: first the
        // object itself, then its named children, then what the look or the stars added.
        for (const PartSettings& part : p->parts) {
            engine::GameObject* target = part.path.empty() ? object : childAt(*object, part.path);
            if (!target)
                throw LevelFileError(p->file, p->entry, "parts." + bounded(part.path),
                                     "the template '" + p->templateName + "' has no child at that path");
            for (const PlannedField& f : part.fields) {
                engine::Component* component = nullptr;
                // Takes the first component of that class; on an object carrying two of them the
                // second keeps its values.
                for (const auto& c : target->components())
                    if (c->fields().className() == f.component) {
                        component = c.get();
                        break;
                    }
                if (!component)
                    throw LevelFileError(p->file, p->entry, f.where,
                                         "object '" + target->name() + "' has no " + f.component);
                // The kinds the plan can hold are brought together into one FieldValue, with names
                // replaced by pointers to the objects just built.
                engine::FieldValue value;
                if (auto* given = std::get_if<engine::FieldValue>(&f.value)) {
                    value = *given;
                } else if (auto* name = std::get_if<ObjectName>(&f.value)) {
                    value = resolve(*p, f.where, name->path);
                } else if (auto* list = std::get_if<std::vector<ObjectName>>(&f.value)) {
                    std::vector<engine::GameObject*> objects;
                    for (const ObjectName& n : *list) objects.push_back(resolve(*p, f.where, n.path));
                    value = objects;
                } else if (auto* call = std::get_if<CallName>(&f.value)) {
                    value = engine::CallTarget{resolve(*p, f.where + ".target", call->target), call->method};
                }
                // `set` answers with a text, empty when the value was taken. That catches what the
                // file's text could not show, and reports it under the field's place in the file.
                std::string problem = f.info->set(*component, value);
                if (!problem.empty()) throw LevelFileError(p->file, p->entry, f.where, problem);
            }
        }
    }
    checkWaterArea(built);
    // A loop of its own and not part of the one above, because a check on one object can read
    // others, such as a shuttle's markers, whose fields may be set later in the list.
    for (auto& [p, object] : built) {
        checkRequiredFields(*p, *object);
        checkShuttles(*p, *object);
    }
    checkAgentsStandOnWater(built);
    // Switched last, so that a part that starts inactive still took its fields.
    for (auto& [p, object] : built)
        for (const PartSettings& part : p->parts)
            if (part.active) {
                // A path without a child was already refused when the fields were set, so null
                // needs no message here.
                engine::GameObject* target = part.path.empty() ? object : childAt(*object, part.path);
                if (target) target->setActive(*part.active);
            }
    // Has to stay below the switching: moved above it, it would see the objects as their templates
    // left them and not as the level has them.
    checkActors(built, templates);
}

}  // namespace content

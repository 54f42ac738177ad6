#include "engine/render/GlRenderBackend.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <unordered_map>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Log.h"
#include "engine/render/WaterWaves.h"

namespace engine {

namespace {

// GPU copies not drawn for this many frames are freed; a few seconds at 60 Hz.
constexpr long kEvictAfterFrames = 300;

const char* kMeshVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
uniform vec4 uUvTransform;
uniform vec4 uBumpTransform;
out vec3 vNormal;
out vec2 vUv;
out vec2 vBumpUv;
out vec4 vColor;
out vec3 vWorld;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    vUv = aUv * uUvTransform.xy + uUvTransform.zw;
    vBumpUv = aUv * uBumpTransform.xy + uBumpTransform.zw;
    vColor = aColor;
    gl_Position = uViewProjection * world;
}
)";

// The fog and the depth's fade, shared by the mesh shader and the sea's
// programs so that every surface melts into the haze or the murk alike.
const char* kFog = R"(
uniform int uFogMode;
uniform vec3 uFogColor;
uniform vec3 uDeepFogColor;  // the murk's colour where the light has died away
uniform vec3 uFogParams;
uniform vec3 uDepth;  // underwater (0 or 1), water level, fade per metre
float depthKeep(float y) {
    return uDepth.x > 0.5 ? exp(-uDepth.z * max(uDepth.y - y, 0.0)) : 1.0;
}
// How much of a surface d metres away shows through the fog (uFogMode above 0).
float fogClear(float d) {
    if (uFogMode == 1) return clamp((uFogParams.z - d) / max(uFogParams.z - uFogParams.y, 0.0001), 0.0, 1.0);
    if (uFogMode == 2) return exp(-uFogParams.x * d);
    float k = uFogParams.x * d;
    return exp(-k * k);
}
// The murk turns to its deep colour with depth: that of the water between the eye and the surface seen.
vec3 fogTint(vec3 world, vec3 eye) {
    return mix(uDeepFogColor, uFogColor, depthKeep(0.5 * (world.y + eye.y)));
}
)";

// The mesh shader. Meshes carry no tangents, so a normal map's frame is
// rebuilt per fragment from the screen-space changes of position and uv
// (derivatives are core in GLSL ES 3.00). Under water the sun and the fog's
// colour fade with depth; a few point lights (flashes) add their light, and
// a few blob shadows darken what lies straight under their casters.
const char* kMeshFragmentMain = R"(
in vec3 vNormal;
in vec2 vUv;
in vec2 vBumpUv;
in vec4 vColor;
in vec3 vWorld;
uniform sampler2D uTexture;
uniform sampler2D uBump;
uniform bool uHasBump;
uniform float uShine;
uniform vec4 uColor;
uniform bool uLit;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform bool uAddsLight;  // drawn added to what lies behind (flashes, fire)
uniform vec3 uEye;
uniform int uPointCount;
uniform vec4 uPointPosition[4];  // xyz, range
uniform vec3 uPointColor[4];     // colour times intensity
uniform int uShadowCount;
uniform vec4 uShadowPosition[4];  // xyz, radius
uniform vec2 uShadowShape[4];     // strength, reach
out vec4 fragColor;

vec3 bumped(vec3 n) {
    // The map's red and green run along the mesh's u and v.
    vec3 t = texture(uBump, vec2(vBumpUv.x, 1.0 - vBumpUv.y)).xyz * 2.0 - 1.0;
    vec3 dpx = dFdx(vWorld), dpy = dFdy(vWorld);
    vec2 dux = dFdx(vBumpUv), duy = dFdy(vBumpUv);
    vec3 py = cross(dpy, n), px = cross(n, dpx);
    vec3 tu = py * dux.x + px * duy.x;
    vec3 tv = py * dux.y + px * duy.y;
    float m = max(dot(tu, tu), dot(tv, tv));
    if (m < 1e-12) return n;
    float k = inversesqrt(m);
    return normalize(tu * k * t.x + tv * k * t.y + n * t.z);
}

void main() {
    // Mesh uvs start at the picture's bottom row; textures are stored top row first.
    vec4 base = clamp(uColor, 0.0, 1.0) * vColor * texture(uTexture, vec2(vUv.x, 1.0 - vUv.y));
    vec3 rgb = base.rgb;
    float keep = depthKeep(vWorld.y);
    if (uLit) {
        vec3 n = normalize(vNormal);
        if (!gl_FrontFacing) n = -n;
        if (uHasBump) n = bumped(n);
        float shade = 1.0;
        for (int i = 0; i < 4; ++i) {
            if (i >= uShadowCount) break;
            vec3 d = vWorld - uShadowPosition[i].xyz;
            float below = -d.y;
            if (below <= 0.3) continue;
            float r = length(d.xz);
            float s = uShadowShape[i].x * (1.0 - smoothstep(0.35 * uShadowPosition[i].w, uShadowPosition[i].w, r)) *
                      clamp(1.0 - below / uShadowShape[i].y, 0.0, 1.0);
            shade *= 1.0 - s;
        }
        vec3 sun = uLightColor * keep * shade;
        float facing = max(dot(n, -uLightDirection), 0.0);
        vec3 light = uAmbient * mix(0.6, 1.0, keep) * mix(0.7, 1.0, shade) + sun * facing;
        for (int i = 0; i < 4; ++i) {
            if (i >= uPointCount) break;
            vec3 d = uPointPosition[i].xyz - vWorld;
            float dist = length(d);
            float fall = clamp(1.0 - dist / uPointPosition[i].w, 0.0, 1.0);
            // A flash in murky water lights all round it a little, not only faces turned to it.
            light += uPointColor[i] * fall * fall * (0.25 + 0.75 * max(dot(n, d / max(dist, 0.001)), 0.0));
        }
        rgb *= light;
        if (uShine > 0.0) {
            vec3 v = normalize(uEye - vWorld);
            vec3 h = normalize(v - uLightDirection);
            rgb += sun * uShine * pow(max(dot(n, h), 0.0), 24.0);
        }
    }
    if (uFogMode > 0) {
        float clear = fogClear(length(vWorld - uEye));
        // What is added to the view fades into the murk; mixed with the fog's
        // colour it would add the fog again over the fogged scene behind it.
        rgb = uAddsLight ? rgb * clear : mix(fogTint(vWorld, uEye), rgb, clear);
    }
    fragColor = vec4(rgb, base.a);
}
)";

// The sky and the sea's surface have programs of their own, so the mesh
// shader stays as lean as most of the scene needs. Both share the sky's
// colour for a direction (the sky dome shows it; the water reflects it from
// above and lets it in from below) and the fog.
const char* kSkyColour = R"(
uniform vec3 uSkyHorizon;
uniform vec3 uSkyZenith;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
// The sky seen along the unit direction d: the haze at the horizon thins
// into the blue overhead; round the sun a wide glow and a small bright disc.
// Below the horizon the haze darkens a little, for what lies beyond the water.
vec3 skyColour(vec3 d) {
    float up = clamp(d.y, 0.0, 1.0);
    vec3 c = mix(uSkyHorizon, uSkyZenith, 1.0 - pow(1.0 - up, 2.5));
    c *= 1.0 - 0.25 * clamp(-d.y * 4.0, 0.0, 1.0);
    float sun = max(dot(d, -uLightDirection), 0.0);
    c += uLightColor * (0.22 * pow(sun, 8.0) + 0.45 * pow(sun, 90.0) + 1.5 * smoothstep(0.9993, 0.9997, sun));
    return c;
}
)";

const char* kSeaFog = R"(
vec3 fogged(vec3 rgb, vec3 world, vec3 eye) {
    if (uFogMode == 0) return rgb;
    return mix(fogTint(world, eye), rgb, fogClear(length(world - eye)));
}
)";

// The sky dome: only the direction of each vertex from the mesh's origin
// counts. It is drawn round the eye on the far plane, so whatever else is in
// view lies in front of it.
const char* kSkyVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
uniform mat4 uViewProjection;
uniform vec3 uEye;
out vec3 vDirection;
void main() {
    vDirection = aPosition;
    vec4 p = uViewProjection * vec4(uEye + normalize(aPosition) * 10.0, 1.0);
    gl_Position = vec4(p.xy, p.w * 0.99999, p.w);
}
)";

const char* kSkyFragmentMain = R"(
in vec3 vDirection;
out vec4 fragColor;
void main() {
    fragColor = vec4(skyColour(normalize(vDirection)), 1.0);
}
)";

// The sea's surface. A flat grid's vertices ride four Gerstner waves (their
// directions, numbers and heights in uWaveA, steepness and phase in uWaveB),
// which also give the normal; the material's normal map, sampled twice at
// two scales and headings as it drifts, ripples it.
const char* kWaterVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform vec4 uBumpTransform;
uniform vec4 uWaveA[4];  // direction x, direction z, wave number (per m), amplitude (m)
uniform vec2 uWaveB[4];  // steepness, phase (radians)
out vec3 vWorld;
out vec3 vNormal;
out vec2 vBumpUv;
out vec2 vRippleUv;
void main() {
    vec3 still = (uModel * vec4(aPosition, 1.0)).xyz;
    vec3 p = still;
    vec3 n = vec3(0.0, 1.0, 0.0);
    for (int i = 0; i < 4; ++i) {
        vec2 d = uWaveA[i].xy;
        float k = uWaveA[i].z, a = uWaveA[i].w, q = uWaveB[i].x;
        float theta = k * dot(d, still.xz) - uWaveB[i].y;
        float c = cos(theta), s = sin(theta);
        p.xz += q * a * d * c;
        p.y += a * s;
        n.xz -= d * (k * a * c);
        n.y -= q * k * a * s;
    }
    vWorld = p;
    vNormal = n;
    vec2 uv = aUv * uBumpTransform.xy;
    vBumpUv = uv + uBumpTransform.zw;
    // The second layer drifts the other way; whole pictures of drift still
    // leave both layers where they were, so the drift can wrap round.
    vRippleUv = mat2(0.8, -0.6, 0.6, 0.8) * uv * 1.7 - uBumpTransform.wz + vec2(0.37, 0.11);
    gl_Position = uViewProjection * vec4(p, 1.0);
}
)";

const char* kWaterFragmentMain = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vBumpUv;
in vec2 vRippleUv;
uniform sampler2D uBump;
uniform bool uHasBump;
uniform vec4 uColor;
uniform float uShine;
uniform vec3 uEye;
uniform vec3 uAmbient;
out vec4 fragColor;

void main() {
    vec3 n = normalize(vNormal);
    if (uHasBump) {
        vec2 r = texture(uBump, vBumpUv).xy + texture(uBump, vRippleUv).xy - 1.0;
        n = normalize(n + vec3(r.x, 0.0, r.y) * 0.35);
    }
    vec3 toEye = uEye - vWorld;
    vec3 v = normalize(toEye);
    vec3 sunward = -uLightDirection;
    vec3 rgb;
    float alpha;
    if (toEye.y >= 0.0) {
        // From above: the deep water's own colour looking down, the sky
        // mirrored more and more towards grazing angles (Schlick's fresnel for
        // water), and the sun's glint where the ripples turn it to the eye.
        float facing = clamp(dot(n, v), 0.0, 1.0);
        float fresnel = 0.02 + 0.98 * pow(1.0 - facing, 5.0);
        vec3 r = reflect(-v, n);
        r.y = abs(r.y);
        vec3 deep = clamp(uColor.rgb, 0.0, 1.0) * (uAmbient + uLightColor * (0.25 + 0.5 * max(sunward.y, 0.0)));
        rgb = mix(deep, skyColour(r), fresnel);
        rgb += uLightColor * uShine * (2.5 * pow(max(dot(r, sunward), 0.0), 220.0) + 0.25 * pow(max(dot(r, sunward), 0.0), 24.0));
        alpha = mix(clamp(uColor.a, 0.0, 1.0), 1.0, fresnel);
    } else {
        // From below: light from above reaches the eye only through a window
        // overhead (Snell's), about 97 degrees across; beyond it the surface
        // mirrors the murk. Near the window's rim less light gets through, so
        // it is brightest straight up.
        n = -n;
        vec3 up = -v;
        float cosIn = clamp(dot(v, n), 0.0, 1.0);
        float k = 1.0 - 1.7689 * (1.0 - cosIn * cosIn);  // 1.33 squared: water to air
        float window = smoothstep(0.0, 0.35, k);
        vec3 through = vec3(0.0);
        if (k > 0.0) {
            vec3 t = normalize(refract(up, n, 1.33));
            // k runs from 1 straight up to 0 at the rim, where the light
            // that gets through fades.
            through = mix(skyColour(t), vec3(1.0), 0.3) * (0.75 + 0.5 * k);
        }
        float keep = depthKeep(uEye.y);
        vec3 murk = mix(uDeepFogColor, uFogColor, keep) * 0.75;
        rgb = mix(murk, through * keep, window);
        alpha = mix(1.0, 0.9, window);
    }
    fragColor = vec4(fogged(rgb, vWorld, uEye), alpha);
}
)";

const char* kOverlayVertex = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aSlot;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
flat out int vSlot;
void main() {
    vUv = aUv;
    vColor = aColor;
    vSlot = int(aSlot + 0.5);
    gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

// The overlay's fragment shader, one sampler per texture slot of a batch.
// GLSL ES 3.00 indexes a sampler array only with a constant, so the slot picks
// its sampler through a chain of branches. A fragment's implicit uv gradients
// (which pick a mipmap level) come from the 2 x 2 block of fragments it is
// shaded with, all of one triangle; the slot is flat, one value a triangle,
// so the whole block takes the same branch and the gradients hold as they do
// outside a branch. Explicit gradients (textureGrad) would not need that, but
// on Mesa they move the filtering of some glyph pixels by a step or two.
std::string overlayFragment() {
    const std::string slots = std::to_string(kOverlayTextureSlots);
    std::string s = "#version 300 es\n"
                    "precision mediump float;\n"
                    "in vec2 vUv;\n"
                    "in vec4 vColor;\n"
                    "flat in int vSlot;\n"
                    "uniform sampler2D uTextures[" + slots + "];\n"
                    "out vec4 fragColor;\n"
                    "void main() {\n"
                    "    vec4 c;\n";
    for (int i = 0; i < kOverlayTextureSlots; ++i) {
        const std::string n = std::to_string(i);
        const std::string sample = "c = texture(uTextures[" + n + "], vUv);\n";
        if (i == 0) s += "    if (vSlot == 0) " + sample;
        else if (i + 1 < kOverlayTextureSlots) s += "    else if (vSlot == " + n + ") " + sample;
        else s += "    else " + sample;
    }
    s += "    fragColor = c * clamp(vColor, 0.0, 1.0);\n"
         "}\n";
    return s;
}

GLuint compile(GLenum kind, const char* source, const char* label) {
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048];
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        Log::error(std::string("The ") + label + " shader does not compile: " + log);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

GLuint link(const char* vertex, const char* fragment, const char* label) {
    GLuint vs = compile(GL_VERTEX_SHADER, vertex, label);
    GLuint fs = compile(GL_FRAGMENT_SHADER, fragment, label);
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return 0;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048];
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        Log::error(std::string("The ") + label + " shaders do not link: " + log);
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

struct MeshUniforms {
    GLint model, viewProjection, normalMatrix, uvTransform, texture, color, lit, lightDirection, lightColor, ambient,
        fogMode, fogColor, fogParams, eye;
    GLint deepFogColor, addsLight, bumpTransform, bump, hasBump, shine, depth, pointCount, pointPosition, pointColor, shadowCount, shadowPosition,
        shadowShape;
};

// The uniforms of the sky's and the water's programs (a name either lacks reads -1, which GL ignores).
struct SeaUniforms {
    GLint model, viewProjection, bumpTransform, bump, hasBump, color, shine, eye, lightDirection, lightColor, ambient,
        skyHorizon, skyZenith, fogMode, fogColor, fogParams, depth, waveA, waveB, deepFogColor;
};

SeaUniforms seaUniforms(GLuint program) {
    auto u = [&](const char* name) { return glGetUniformLocation(program, name); };
    return {u("uModel"),     u("uViewProjection"), u("uBumpTransform"), u("uBump"),       u("uHasBump"),
            u("uColor"),     u("uShine"),          u("uEye"),           u("uLightDirection"), u("uLightColor"),
            u("uAmbient"),   u("uSkyHorizon"),     u("uSkyZenith"),     u("uFogMode"),      u("uFogColor"),
            u("uFogParams"), u("uDepth"),          u("uWaveA"),         u("uWaveB"),         u("uDeepFogColor")};
}

// A fragment shader: its main part after the fog it shares with the others.
std::string fragmentWithFog(const char* main) {
    return std::string("#version 300 es\nprecision highp float;\n") + kFog + main;
}

std::string seaFragment(const char* main) {
    return fragmentWithFog((std::string(kSkyColour) + kSeaFog + main).c_str());
}

}  // namespace

struct GlRenderBackend::Impl {
    struct GpuMesh {
        GLuint vao = 0, vbo = 0, ibo = 0;
        uint64_t version = 0;
        std::vector<std::pair<size_t, size_t>> ranges;  // first index, count per sub-mesh
        long lastUsed = 0;
        size_t bytes = 0;
    };
    struct GpuTexture {
        GLuint name = 0;
        uint64_t version = 0;
        long lastUsed = 0;
        size_t bytes = 0;
    };
    // A render target's picture, its depth and the framebuffer joining them.
    // It lives as long as its Texture does, used or not: a camera switched
    // off for a while keeps its last picture.
    struct GpuTarget {
        std::weak_ptr<const Texture> texture;
        GLuint colour = 0, depth = 0, framebuffer = 0;
        uint64_t version = 0;
        bool complete = false;
    };

    GLuint meshProgram = 0;
    GLuint overlayProgram = 0;
    GLuint skyProgram = 0, waterProgram = 0;
    MeshUniforms mu{};
    SeaUniforms skyU{}, waterU{};
    // What the sky's and the water's programs need of the pass being drawn,
    // handed to each program the first time it draws in the pass.
    const CameraPass* currentPass = nullptr;
    glm::mat4 passViewProjection{1.0f};
    glm::vec3 passLightColor{0.0f};  // the sun's colour times its intensity, black without one
    bool skyReady = false, waterReady = false;
    double frameTime = 0.0;
    GLint overlayScreen = -1;
    GLuint overlayVao = 0, overlayVbo = 0;
    std::unordered_map<uint64_t, GpuMesh> meshes;
    std::unordered_map<uint64_t, GpuTexture> textures;
    std::unordered_map<uint64_t, GpuTarget> targets;
    // The framebuffer of the window, bound when the backend was made; not
    // always 0 on every platform.
    GLuint screenFramebuffer = 0;
    GLint maxTextureSize = 0, maxRenderbufferSize = 0;
    // The render target being drawn into, which no draw of its own pass may sample.
    const Texture* drawingInto = nullptr;
    long frame = 0;
    glm::ivec2 lastScreen{0, 0};

    ~Impl() {
        for (auto& [id, m] : meshes) freeMesh(m);
        for (auto& [id, t] : textures) glDeleteTextures(1, &t.name);
        for (auto& [id, t] : targets) freeTarget(t);
        if (overlayVbo) glDeleteBuffers(1, &overlayVbo);
        if (overlayVao) glDeleteVertexArrays(1, &overlayVao);
        if (meshProgram) glDeleteProgram(meshProgram);
        if (overlayProgram) glDeleteProgram(overlayProgram);
        if (skyProgram) glDeleteProgram(skyProgram);
        if (waterProgram) glDeleteProgram(waterProgram);
    }

    static void freeMesh(GpuMesh& m) {
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ibo);
        glDeleteVertexArrays(1, &m.vao);
    }

    static void freeTarget(GpuTarget& t) {
        if (t.framebuffer) glDeleteFramebuffers(1, &t.framebuffer);
        if (t.depth) glDeleteRenderbuffers(1, &t.depth);
        if (t.colour) glDeleteTextures(1, &t.colour);
        t.framebuffer = t.depth = t.colour = 0;
        t.complete = false;
    }

    bool init() {
        GLint bound = 0;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
        screenFramebuffer = static_cast<GLuint>(bound);
        glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSize);
        glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maxRenderbufferSize);
        meshProgram = link(kMeshVertex, fragmentWithFog(kMeshFragmentMain).c_str(), "mesh");
        overlayProgram = link(kOverlayVertex, overlayFragment().c_str(), "overlay");
        skyProgram = link(kSkyVertex, seaFragment(kSkyFragmentMain).c_str(), "sky");
        waterProgram = link(kWaterVertex, seaFragment(kWaterFragmentMain).c_str(), "water");
        if (!meshProgram || !overlayProgram || !skyProgram || !waterProgram) return false;
        skyU = seaUniforms(skyProgram);
        waterU = seaUniforms(waterProgram);
        auto u = [&](const char* name) { return glGetUniformLocation(meshProgram, name); };
        mu = {u("uModel"),  u("uViewProjection"), u("uNormalMatrix"), u("uUvTransform"), u("uTexture"),
              u("uColor"),  u("uLit"),            u("uLightDirection"), u("uLightColor"), u("uAmbient"),
              u("uFogMode"), u("uFogColor"),      u("uFogParams"),    u("uEye"),
              u("uDeepFogColor"), u("uAddsLight"), u("uBumpTransform"), u("uBump"),   u("uHasBump"),      u("uShine"),       u("uDepth"),
              u("uPointCount"), u("uPointPosition"), u("uPointColor"), u("uShadowCount"), u("uShadowPosition"),
              u("uShadowShape")};
        overlayScreen = glGetUniformLocation(overlayProgram, "uScreen");
        // Slot i samples texture unit i, for every frame to come.
        GLint units[kOverlayTextureSlots];
        for (int i = 0; i < kOverlayTextureSlots; ++i) units[i] = i;
        glUseProgram(overlayProgram);
        glUniform1iv(glGetUniformLocation(overlayProgram, "uTextures"), kOverlayTextureSlots, units);
        glUseProgram(0);

        glGenVertexArrays(1, &overlayVao);
        glGenBuffers(1, &overlayVbo);
        glBindVertexArray(overlayVao);
        glBindBuffer(GL_ARRAY_BUFFER, overlayVbo);
        const GLsizei stride = sizeof(OverlayVertex);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(OverlayVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(OverlayVertex, uv)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(OverlayVertex, color)));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(OverlayVertex, slot)));
        glBindVertexArray(0);
        return true;
    }

    GpuMesh& upload(const Mesh& mesh) {
        GpuMesh& g = meshes[mesh.id()];
        g.lastUsed = frame;
        if (g.vao && g.version == mesh.version()) return g;
        if (!g.vao) {
            glGenVertexArrays(1, &g.vao);
            glGenBuffers(1, &g.vbo);
            glGenBuffers(1, &g.ibo);
        }
        std::vector<float> data;
        data.reserve(mesh.vertexCount() * 12);
        const bool colours = !mesh.colors().empty();
        for (size_t i = 0; i < mesh.vertexCount(); ++i) {
            const glm::vec3& p = mesh.positions()[i];
            const glm::vec3& n = mesh.normals()[i];
            const glm::vec2& t = mesh.uvs()[i];
            const glm::vec4 c = colours ? mesh.colors()[i] : glm::vec4(1.0f);
            data.insert(data.end(), {p.x, p.y, p.z, n.x, n.y, n.z, t.x, t.y, c.r, c.g, c.b, c.a});
        }
        std::vector<uint32_t> indices;
        g.ranges.clear();
        for (size_t s = 0; s < mesh.subMeshCount(); ++s) {
            const auto& list = mesh.indices(s);
            g.ranges.push_back({indices.size(), list.size()});
            indices.insert(indices.end(), list.begin(), list.end());
        }
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), GL_STATIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
                     GL_STATIC_DRAW);
        const GLsizei stride = 12 * sizeof(float);
        const GLint sizes[] = {3, 3, 2, 4};
        size_t offset = 0;
        for (GLuint a = 0; a < 4; ++a) {
            glEnableVertexAttribArray(a);
            glVertexAttribPointer(a, sizes[a], GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offset * sizeof(float)));
            offset += static_cast<size_t>(sizes[a]);
        }
        glBindVertexArray(0);
        g.version = mesh.version();
        g.bytes = (data.size() + indices.size()) * sizeof(float);
        return g;
    }

    // The GL texture to sample for a picture: a render target's own colour
    // texture (never anything from the CPU), or the uploaded copy of any other.
    GLuint texture(const std::shared_ptr<const Texture>& t) {
        if (!t->isRenderTarget()) return texture(*t);
        // A picture cannot be read while it is being drawn; the pass sees white there.
        if (t.get() == drawingInto) return texture(*Texture::white());
        return target(t).colour;
    }

    GLuint texture(const Texture& t) {
        GpuTexture& g = textures[t.id()];
        g.lastUsed = frame;
        if (g.name && g.version == t.version()) return g.name;
        if (!g.name) glGenTextures(1, &g.name);
        glBindTexture(GL_TEXTURE_2D, g.name);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width(), t.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, t.pixels().data());
        if (mipmapped(t)) glGenerateMipmap(GL_TEXTURE_2D);
        samplingParameters(t);
        g.version = t.version();
        // A full chain of mipmaps adds a third.
        g.bytes = static_cast<size_t>(t.width()) * static_cast<size_t>(t.height()) * 4 * (mipmapped(t) ? 4 : 3) / 3;
        return g.name;
    }

    static bool mipmapped(const Texture& t) { return t.mipmaps() && t.width() > 1 && t.height() > 1; }

    // Filter and wrap of the texture bound now.
    static void samplingParameters(const Texture& t) {
        const bool linear = t.filter() == TextureFilter::Linear;
        const bool mips = mipmapped(t);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                        mips ? (linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST) : (linear ? GL_LINEAR : GL_NEAREST));
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, linear ? GL_LINEAR : GL_NEAREST);
        const GLint wrap = t.wrap() == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    }

    // The GPU side of a render target, made on first use and made anew when
    // the texture's size or settings change (what was drawn is then lost).
    GpuTarget& target(const std::shared_ptr<const Texture>& t) {
        GpuTarget& g = targets[t->id()];
        if (g.version == t->version()) return g;
        freeTarget(g);
        g.texture = t;
        g.version = t->version();
        const int w = t->width(), h = t->height();
        if (w > maxTextureSize || h > maxTextureSize || w > maxRenderbufferSize || h > maxRenderbufferSize) {
            Log::error("Render target '" + t->name() + "' is " + std::to_string(w) + " x " + std::to_string(h) +
                       " pixels; this GPU draws into at most " + std::to_string(std::min(maxTextureSize, maxRenderbufferSize)) +
                       " pixels a side, so nothing is drawn into it");
            return g;
        }
        glGenTextures(1, &g.colour);
        glBindTexture(GL_TEXTURE_2D, g.colour);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        samplingParameters(*t);
        glGenRenderbuffers(1, &g.depth);
        glBindRenderbuffer(GL_RENDERBUFFER, g.depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        // A picture first sampled in the middle of another pass is made here:
        // that pass's framebuffer, viewport and scissor are put back after.
        GLint previous = 0, viewport[4] = {0, 0, 0, 0};
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
        glGetIntegerv(GL_VIEWPORT, viewport);
        const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
        GLboolean depthMask = GL_TRUE;
        glGetBooleanv(GL_DEPTH_WRITEMASK, &depthMask);
        glGenFramebuffers(1, &g.framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, g.framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, g.colour, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, g.depth);
        const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
        g.complete = status == GL_FRAMEBUFFER_COMPLETE;
        if (g.complete) {
            // A new picture starts clear rather than with whatever the memory held,
            // for cameras that never clear it and for images shown before it is drawn.
            glDisable(GL_SCISSOR_TEST);
            glViewport(0, 0, w, h);
            glDepthMask(GL_TRUE);
            glClearColor(0, 0, 0, 0);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            if (mipmapped(*t)) glGenerateMipmap(GL_TEXTURE_2D);
        } else {
            Log::error("Render target '" + t->name() + "' cannot be drawn into: its framebuffer is incomplete (status " +
                       std::to_string(status) + "); cameras drawing into it are skipped");
        }
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
        glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
        if (scissor) glEnable(GL_SCISSOR_TEST);
        glDepthMask(depthMask);
        return g;
    }

    // Frees the GPU side of render targets whose texture is gone.
    void releaseTargets() {
        for (auto it = targets.begin(); it != targets.end();) {
            if (it->second.texture.expired()) {
                freeTarget(it->second);
                it = targets.erase(it);
            } else {
                ++it;
            }
        }
    }

    struct Evicted {
        size_t copies = 0, bytes = 0;
    };

    // Frees the copies no frame drew in the last `unusedFrames` frames.
    Evicted evict(long unusedFrames = kEvictAfterFrames) {
        Evicted evicted;
        for (auto it = meshes.begin(); it != meshes.end();) {
            if (frame - it->second.lastUsed > unusedFrames) {
                ++evicted.copies;
                evicted.bytes += it->second.bytes;
                freeMesh(it->second);
                it = meshes.erase(it);
            } else {
                ++it;
            }
        }
        for (auto it = textures.begin(); it != textures.end();) {
            if (frame - it->second.lastUsed > unusedFrames) {
                ++evicted.copies;
                evicted.bytes += it->second.bytes;
                glDeleteTextures(1, &it->second.name);
                it = textures.erase(it);
            } else {
                ++it;
            }
        }
        return evicted;
    }

    // A pass into a render target binds its framebuffer, draws, and leaves the
    // screen's framebuffer bound again.
    void drawTargetPass(const CameraPass& pass) {
        GpuTarget& t = target(pass.target);
        if (!t.complete) return;
        glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
        drawingInto = pass.target.get();
        drawPass(pass, pass.target->height());
        drawingInto = nullptr;
        if (mipmapped(*pass.target)) {
            glBindTexture(GL_TEXTURE_2D, t.colour);
            glGenerateMipmap(GL_TEXTURE_2D);
        }
        glBindFramebuffer(GL_FRAMEBUFFER, screenFramebuffer);
    }

    // `targetHeight`: the height of the render target drawn into, or 0 for the screen.
    void drawPass(const CameraPass& pass, int targetHeight = 0) {
        // GL stores a picture bottom row first, but everything that samples a
        // texture takes row 0 as the top. Into a render target the picture is
        // therefore drawn upside down (the projection turned over, the
        // viewport mirrored, the front faces' winding turned round), so it is
        // stored top row first like every other picture.
        const bool upsideDown = targetHeight > 0;
        const GLsizei w = static_cast<GLsizei>(pass.viewport.width), h = static_cast<GLsizei>(pass.viewport.height);
        const GLint x = static_cast<GLint>(pass.viewport.x);
        const GLint y = upsideDown ? targetHeight - static_cast<GLint>(pass.viewport.y) - h : static_cast<GLint>(pass.viewport.y);
        if (w <= 0 || h <= 0) return;
        glViewport(x, y, w, h);
        glScissor(x, y, w, h);
        glEnable(GL_SCISSOR_TEST);
        glDepthMask(GL_TRUE);
        if (pass.clear == ClearFlags::SolidColor) {
            const Color& c = pass.background;
            glClearColor(c.r, c.g, c.b, c.a);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        } else if (pass.clear == ClearFlags::DepthOnly) {
            glClear(GL_DEPTH_BUFFER_BIT);
        }

        glUseProgram(meshProgram);
        const glm::mat4 turn = upsideDown ? glm::scale(glm::mat4(1.0f), glm::vec3(1, -1, 1)) : glm::mat4(1.0f);
        const glm::mat4 viewProjection = turn * pass.projection * pass.view;
        currentPass = &pass;
        passViewProjection = viewProjection;
        skyReady = waterReady = false;
        glUniformMatrix4fv(mu.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
        glUniform1i(mu.texture, 0);
        glUniform1i(mu.bump, 1);
        glUniform3fv(mu.eye, 1, glm::value_ptr(pass.eye));
        const Color& amb = pass.settings.ambientLight;
        glUniform3f(mu.ambient, amb.r, amb.g, amb.b);
        passLightColor = pass.light.present ? glm::vec3(pass.light.color.r, pass.light.color.g, pass.light.color.b) *
                                                  pass.light.intensity
                                            : glm::vec3(0.0f);
        glUniform3fv(mu.lightColor, 1, glm::value_ptr(passLightColor));
        glUniform3fv(mu.lightDirection, 1, glm::value_ptr(pass.light.direction));
        const RenderSettings& s = pass.settings;
        const Color& fog = s.fogColor;
        glUniform3f(mu.fogColor, fog.r, fog.g, fog.b);
        glUniform3f(mu.deepFogColor, s.deepFogColor.r, s.deepFogColor.g, s.deepFogColor.b);
        glUniform3f(mu.fogParams, s.fogDensity, s.fogStart, s.fogEnd);
        glUniform3f(mu.depth, s.underwater ? 1.0f : 0.0f, s.waterLevel, s.depthFade);
        {
            GLfloat pos[4 * kPassPointLights] = {}, col[3 * kPassPointLights] = {};
            const int n = static_cast<int>(std::min<size_t>(pass.pointLights.size(), kPassPointLights));
            for (int i = 0; i < n; ++i) {
                const PointLightState& p = pass.pointLights[static_cast<size_t>(i)];
                pos[4 * i] = p.position.x, pos[4 * i + 1] = p.position.y, pos[4 * i + 2] = p.position.z;
                pos[4 * i + 3] = std::max(p.range, 0.001f);
                col[3 * i] = p.color.r * p.intensity, col[3 * i + 1] = p.color.g * p.intensity;
                col[3 * i + 2] = p.color.b * p.intensity;
            }
            glUniform1i(mu.pointCount, n);
            glUniform4fv(mu.pointPosition, kPassPointLights, pos);
            glUniform3fv(mu.pointColor, kPassPointLights, col);
        }
        {
            GLfloat pos[4 * kPassBlobShadows] = {}, shape[2 * kPassBlobShadows] = {};
            const int n = static_cast<int>(std::min<size_t>(pass.shadows.size(), kPassBlobShadows));
            for (int i = 0; i < n; ++i) {
                const BlobShadowState& b = pass.shadows[static_cast<size_t>(i)];
                pos[4 * i] = b.position.x, pos[4 * i + 1] = b.position.y, pos[4 * i + 2] = b.position.z;
                pos[4 * i + 3] = std::max(b.radius, 0.001f);
                shape[2 * i] = std::clamp(b.strength, 0.0f, 1.0f), shape[2 * i + 1] = std::max(b.reach, 0.001f);
            }
            glUniform1i(mu.shadowCount, n);
            glUniform4fv(mu.shadowPosition, kPassBlobShadows, pos);
            glUniform2fv(mu.shadowShape, kPassBlobShadows, shape);
        }
        const int fogMode = !s.fog ? 0 : s.fogMode == FogMode::Linear ? 1 : s.fogMode == FogMode::Exponential ? 2 : 3;

        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        glDisable(GL_BLEND);
        // The sky goes after the other opaque surfaces: it fills only what they left open.
        for (const MeshDraw& d : pass.opaque)
            if (d.material->shading() != Shading::Sky) drawMesh(d, fogMode, upsideDown);
        for (const MeshDraw& d : pass.opaque)
            if (d.material->shading() == Shading::Sky) drawMesh(d, fogMode, upsideDown);
        glEnable(GL_BLEND);
        glDepthMask(GL_FALSE);
        for (const MeshDraw& d : pass.transparent) {
            if (d.material->blendMode() == BlendMode::Additive) {
                glBlendFunc(GL_SRC_ALPHA, GL_ONE);
            } else {
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            }
            drawMesh(d, fogMode, upsideDown);
        }
        glDepthMask(GL_TRUE);
        glDisable(GL_SCISSOR_TEST);
        currentPass = nullptr;
    }

    void drawMesh(const MeshDraw& d, int fogMode, bool upsideDown) {
        const Material& m = *d.material;
        GpuMesh& g = upload(*d.mesh);
        if (d.subMesh >= g.ranges.size() || g.ranges[d.subMesh].second == 0) return;
        if (m.shading() != Shading::Surface) {
            drawSea(d, g, fogMode);
            return;
        }
        glUniformMatrix4fv(mu.model, 1, GL_FALSE, glm::value_ptr(d.model));
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(d.model)));
        glUniformMatrix3fv(mu.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
        const glm::vec2 scale = m.textureScale(Material::kMainTex), offset = m.textureOffset(Material::kMainTex);
        glUniform4f(mu.uvTransform, scale.x, scale.y, offset.x, offset.y);
        const Color c = m.color();
        glUniform4f(mu.color, c.r, c.g, c.b, c.a);
        glUniform1i(mu.lit, m.unlit() ? 0 : 1);
        glUniform1i(mu.fogMode, m.receivesFog() ? fogMode : 0);
        glUniform1i(mu.addsLight, m.blendMode() == BlendMode::Additive ? 1 : 0);
        glUniform1f(mu.shine, m.shine());
        // Both names first: uploading a picture binds it to the active unit.
        std::shared_ptr<const Texture> tex = m.mainTexture();
        std::shared_ptr<const Texture> bump = m.unlit() ? nullptr : m.texture(Material::kBumpMap);
        const GLuint colourName = texture(tex ? tex : Texture::white());
        const GLuint bumpName = bump ? texture(bump) : 0;
        glUniform1i(mu.hasBump, bump ? 1 : 0);
        if (bump) {
            const glm::vec2 bs = m.textureScale(Material::kBumpMap), bo = m.textureOffset(Material::kBumpMap);
            glUniform4f(mu.bumpTransform, bs.x, bs.y, bo.x, bo.y);
            glActiveTexture(GL_TEXTURE1);
            glBindTexture(GL_TEXTURE_2D, bumpName);
        }
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, colourName);
        // A mirroring matrix turns the winding round, and so does a picture
        // drawn upside down; the front face follows them.
        const bool mirrored = (glm::determinant(glm::mat3(d.model)) < 0.0f) != upsideDown;
        glFrontFace(mirrored ? GL_CCW : GL_CW);
        glBindVertexArray(g.vao);
        const auto [first, count] = g.ranges[d.subMesh];
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(first * sizeof(uint32_t)));
        glBindVertexArray(0);
    }

    // What the sky's or the water's program shares with every draw of the pass.
    void seaPassUniforms(const SeaUniforms& u) {
        const CameraPass& p = *currentPass;
        const RenderSettings& s = p.settings;
        glUniformMatrix4fv(u.viewProjection, 1, GL_FALSE, glm::value_ptr(passViewProjection));
        glUniform3fv(u.eye, 1, glm::value_ptr(p.eye));
        glUniform3fv(u.lightColor, 1, glm::value_ptr(passLightColor));
        glUniform3fv(u.lightDirection, 1, glm::value_ptr(p.light.direction));
        glUniform3f(u.ambient, s.ambientLight.r, s.ambientLight.g, s.ambientLight.b);
        glUniform3f(u.skyHorizon, s.skyHorizon.r, s.skyHorizon.g, s.skyHorizon.b);
        glUniform3f(u.skyZenith, s.skyZenith.r, s.skyZenith.g, s.skyZenith.b);
        glUniform3f(u.fogColor, s.fogColor.r, s.fogColor.g, s.fogColor.b);
        glUniform3f(u.deepFogColor, s.deepFogColor.r, s.deepFogColor.g, s.deepFogColor.b);
        glUniform3f(u.fogParams, s.fogDensity, s.fogStart, s.fogEnd);
        glUniform3f(u.depth, s.underwater ? 1.0f : 0.0f, s.waterLevel, s.depthFade);
        glUniform1i(u.bump, 1);
    }

    // A sky dome or a sea surface, each with its own program, drawn from
    // both sides; the mesh shader's program is current again after.
    void drawSea(const MeshDraw& d, const GpuMesh& g, int fogMode) {
        const Material& m = *d.material;
        const bool sky = m.shading() == Shading::Sky;
        const SeaUniforms& u = sky ? skyU : waterU;
        glUseProgram(sky ? skyProgram : waterProgram);
        bool& ready = sky ? skyReady : waterReady;
        if (!ready) {
            seaPassUniforms(u);
            ready = true;
        }
        if (!sky) {
            glUniformMatrix4fv(u.model, 1, GL_FALSE, glm::value_ptr(d.model));
            const Color c = m.color();
            glUniform4f(u.color, c.r, c.g, c.b, c.a);
            glUniform1f(u.shine, m.shine());
            glUniform1i(u.fogMode, m.receivesFog() ? fogMode : 0);
            GLfloat a[4 * WaterWaves::kCount], b[2 * WaterWaves::kCount];
            const auto waves = WaterWaves::at(m.waves(), frameTime);
            for (int i = 0; i < WaterWaves::kCount; ++i) {
                const WaterWaves::Wave& w = waves[static_cast<size_t>(i)];
                a[4 * i] = w.directionX, a[4 * i + 1] = w.directionZ, a[4 * i + 2] = w.number, a[4 * i + 3] = w.amplitude;
                b[2 * i] = w.steepness, b[2 * i + 1] = w.phase;
            }
            glUniform4fv(u.waveA, WaterWaves::kCount, a);
            glUniform2fv(u.waveB, WaterWaves::kCount, b);
            std::shared_ptr<const Texture> bump = m.texture(Material::kBumpMap);
            glUniform1i(u.hasBump, bump ? 1 : 0);
            if (bump) {
                const GLuint bumpName = texture(bump);
                const glm::vec2 bs = m.textureScale(Material::kBumpMap);
                const glm::vec2 bo = m.textureOffset(Material::kBumpMap) + WaterWaves::drifted(m.waves(), frameTime);
                glUniform4f(u.bumpTransform, bs.x, bs.y, bo.x, bo.y);
                glActiveTexture(GL_TEXTURE1);
                glBindTexture(GL_TEXTURE_2D, bumpName);
                glActiveTexture(GL_TEXTURE0);
            }
        }
        // The sky lies behind everything and keeps the depth of what is there.
        if (sky) glDepthMask(GL_FALSE);
        glDisable(GL_CULL_FACE);
        glBindVertexArray(g.vao);
        const auto [first, count] = g.ranges[d.subMesh];
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(first * sizeof(uint32_t)));
        glBindVertexArray(0);
        glEnable(GL_CULL_FACE);
        if (sky) glDepthMask(d.material->isTransparent() ? GL_FALSE : GL_TRUE);
        glUseProgram(meshProgram);
    }

    void drawOverlay(const RenderFrame& frame) {
        if (frame.overlayVertices.empty()) return;
        glViewport(0, 0, frame.screen.x, frame.screen.y);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glUseProgram(overlayProgram);
        glUniform2f(overlayScreen, static_cast<float>(frame.screen.x), static_cast<float>(frame.screen.y));
        glBindVertexArray(overlayVao);
        glBindBuffer(GL_ARRAY_BUFFER, overlayVbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(frame.overlayVertices.size() * sizeof(OverlayVertex)),
                     frame.overlayVertices.data(), GL_STREAM_DRAW);
        for (const OverlayBatch& b : frame.overlayBatches) {
            // Every name first: uploading a picture, or making a render
            // target's, binds it to whichever unit is active.
            GLuint names[kOverlayTextureSlots];
            const size_t count = std::min(b.textures.size(), static_cast<size_t>(kOverlayTextureSlots));
            for (size_t i = 0; i < count; ++i) names[i] = texture(b.textures[i]);
            for (size_t i = 0; i < count; ++i) {
                glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(i));
                glBindTexture(GL_TEXTURE_2D, names[i]);
            }
            glDrawArrays(GL_TRIANGLES, static_cast<GLint>(b.firstVertex), static_cast<GLsizei>(b.vertexCount));
        }
        // The units above 0 keep their pictures; only the mesh shader's unit is left active.
        glActiveTexture(GL_TEXTURE0);
        glBindVertexArray(0);
    }
};

GlRenderBackend::GlRenderBackend(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
GlRenderBackend::~GlRenderBackend() = default;

std::unique_ptr<GlRenderBackend> GlRenderBackend::create() {
    auto impl = std::make_unique<Impl>();
    if (!impl->init()) return nullptr;
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    Log::info(std::string("Rendering with ") + (version ? version : "?") + " on " + (renderer ? renderer : "?"));
    return std::unique_ptr<GlRenderBackend>(new GlRenderBackend(std::move(impl)));
}

void GlRenderBackend::submit(const RenderFrame& frame) {
    Impl& g = *impl_;
    ++g.frame;
    g.lastScreen = frame.screen;
    g.frameTime = frame.time;
    g.releaseTargets();
    // The renderer puts the passes into render targets first.
    for (const CameraPass& pass : frame.passes)
        if (pass.target) g.drawTargetPass(pass);
    glBindFramebuffer(GL_FRAMEBUFFER, g.screenFramebuffer);
    glViewport(0, 0, frame.screen.x, frame.screen.y);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    for (const CameraPass& pass : frame.passes)
        if (!pass.target) g.drawPass(pass);
    g.drawOverlay(frame);
    if (g.frame % 60 == 0) g.evict();
    GLenum error = glGetError();
    if (error != GL_NO_ERROR) Log::warning("OpenGL reported error " + std::to_string(error) + " while drawing a frame");
}

bool GlRenderBackend::readPixels(std::vector<uint8_t>& rgba, int& width, int& height) {
    width = impl_->lastScreen.x;
    height = impl_->lastScreen.y;
    if (width <= 0 || height <= 0) return false;
    std::vector<uint8_t> raw(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    glBindFramebuffer(GL_FRAMEBUFFER, impl_->screenFramebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    // GL counts rows from the bottom; pictures are stored top row first.
    rgba.resize(raw.size());
    const size_t row = static_cast<size_t>(width) * 4;
    for (int y = 0; y < height; ++y)
        std::copy_n(raw.data() + static_cast<size_t>(height - 1 - y) * row, row, rgba.data() + static_cast<size_t>(y) * row);
    return true;
}

std::string GlRenderBackend::releaseCaches() {
    // What the last frame drew stays: it is what the next frame draws too.
    const Impl::Evicted evicted = impl_->evict(0);
    if (evicted.copies == 0) return {};
    char text[64];
    std::snprintf(text, sizeof text, "%zu GPU cop%s, %.1f MB", evicted.copies, evicted.copies == 1 ? "y" : "ies",
                  static_cast<double>(evicted.bytes) / (1024.0 * 1024.0));
    return text;
}

size_t GlRenderBackend::uploadedMeshes() const { return impl_->meshes.size(); }
size_t GlRenderBackend::uploadedTextures() const { return impl_->textures.size(); }
size_t GlRenderBackend::renderTargets() const { return impl_->targets.size(); }

}  // namespace engine

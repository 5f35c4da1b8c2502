#include "platform/render/GlShaders.h"

namespace engine::glsl {

std::string meshSource(const char* body, unsigned variant) {
    std::string source = "#version 300 es\n";
    const std::pair<unsigned, const char*> defines[] = {{MeshLit, "LIT"},
                                                        {MeshPointLights, "POINT_LIGHTS"},
                                                        {MeshFog, "FOG"},
                                                        {MeshTintMask, "TINT_MASK"},
                                                        {MeshBoxUv, "BOX_UV"},
                                                        {MeshTextured, "TEXTURED"},
                                                        {MeshFogPerVertex, "FOG_VERTEX"}};
    for (auto [bit, name] : defines)
        if (variant & bit) source += std::string("#define ") + name + "\n";
    // What both stages work out from the variant, so that their varyings match:
    // without point lights the sun and ambient light fold into the colour, and
    // the light is a varying of its own only where the colour cannot carry it.
    source += R"(#if defined(LIT) && !defined(POINT_LIGHTS)
#define FOLDED_LIGHT
#endif
#if defined(LIT) && (!defined(FOLDED_LIGHT) || (defined(TEXTURED) && defined(TINT_MASK)))
#define LIGHT_VARYING
#endif
)";
    return source + body;
}

// The mesh program is built in variants (GlShaders.h); each is this source
// after "#version 300 es", the variant's defines and what they imply, so
// that a pixel runs only what its material uses. A software rasteriser pays
// for every varying and every operation per pixel, so whatever is linear
// across a triangle is worked out per vertex: ambient and sun light (folded
// into the colour unless point lights add to it per pixel) and the eye's
// depth. The fog follows the distance from the eye, which is not linear
// across a triangle; a pixel gets it from the interpolated depth and its own
// place on the screen. Objects small for their distance (FOG_VERTEX) take the
// distance per vertex instead: the interpolated distance is then off by less
// than the frame builder allows.
const char* const meshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
layout(location = 7) in vec4 aColor;
layout(location = 8) in vec4 aLights;
uniform mat4 uViewProjection;
uniform vec4 uUvTransform;  // scale in xy, offset in zw
uniform vec3 uAmbient;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec3 uCameraPosition;
uniform vec3 uCameraForward;
#ifdef TEXTURED
out vec2 vUv;
#endif
// The material colour; with FOLDED_LIGHT already lit.
out vec4 vColor;
#ifdef LIGHT_VARYING
// The light where the texture is not tinted (or, with point lights, everywhere).
out vec3 vLight;
#endif
#ifdef FOG
#ifdef FOG_VERTEX
uniform vec2 uFogRamp;
out float vFog;  // the fog's ramp, clamped per pixel
#else
out float vDepth;  // in front of the camera, metres
#endif
#endif
#ifdef POINT_LIGHTS
uniform vec4 uPointPositionRange[16];
uniform vec3 uPointColor[16];
out vec3 vWorld;
out vec3 vNormal;
// The lights that reach this instance, fetched once per vertex rather than per
// pixel: position and 1 / range (0: no light), and colour.
flat out vec4 vPointPosition[4];
flat out vec3 vPointColor[4];
#endif
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    vec3 scale2 = vec3(dot(model[0].xyz, model[0].xyz), dot(model[1].xyz, model[1].xyz),
                       dot(model[2].xyz, model[2].xyz));
    vColor = aColor;
#ifdef LIT
    // Rotation and scale without shear: the inverse transpose is M * S^-2.
    vec3 normal = normalize(mat3(model) * (aNormal / max(scale2, vec3(1e-8))));
    // Ambient and sun per vertex: the meshes' faces are flat or gently curved,
    // and lit surfaces have their back faces culled.
    vec3 light = uAmbient + uSunColor * max(dot(normal, uSunDirection), 0.0);
#ifdef FOLDED_LIGHT
    vColor.rgb *= light;
#endif
#ifdef LIGHT_VARYING
    vLight = light;
#endif
#endif
#ifdef FOG
#ifdef FOG_VERTEX
    vFog = uFogRamp.x - uFogRamp.y * length(world.xyz - uCameraPosition);
#else
    vDepth = dot(world.xyz - uCameraPosition, uCameraForward);
#endif
#endif
#ifdef POINT_LIGHTS
    vWorld = world.xyz;
    vNormal = normal;
    for (int i = 0; i < 4; ++i) {
        int index = int(aLights[i]);
        vec4 point = index >= 0 ? uPointPositionRange[max(index, 0)] : vec4(0.0);
        vPointPosition[i] = vec4(point.xyz, point.w > 0.0 ? 1.0 / point.w : 0.0);
        vPointColor[i] = index >= 0 ? uPointColor[max(index, 0)] : vec3(0.0);
    }
#endif
#ifdef TEXTURED
    vec2 uv = aUv;
#ifdef BOX_UV
    // Metres from the face's left and bottom edges, as seen from outside.
    vec3 size = sqrt(scale2);
    vec3 m = (aPosition + 0.5) * size;
    vec3 n = abs(aNormal);
    if (n.y > 0.5) uv = vec2(m.x, m.z);
    else if (n.x > 0.5) uv = vec2(aNormal.x > 0.0 ? m.z : size.z - m.z, m.y);
    else uv = vec2(aNormal.z < 0.0 ? m.x : size.x - m.x, m.y);
#endif
    vUv = uv * uUvTransform.xy + uUvTransform.zw;
#endif
    gl_Position = uViewProjection * world;
}
)";

const char* const meshFragment = R"(
precision highp float;
#ifdef TEXTURED
in vec2 vUv;
#endif
in vec4 vColor;
#ifdef LIGHT_VARYING
in vec3 vLight;
#endif
#ifdef FOG
#ifdef FOG_VERTEX
in float vFog;
#else
in float vDepth;
// The viewport's centre in pixels and the ray's slope per pixel off it, then
// the fog's linear ramp: f = x - y * distance.
uniform vec4 uFogRay;
uniform vec2 uFogRamp;
#endif
#endif
#ifdef POINT_LIGHTS
in vec3 vWorld;
in vec3 vNormal;
flat in vec4 vPointPosition[4];
flat in vec3 vPointColor[4];
#endif
uniform sampler2D uTexture;
uniform vec3 uFogColor;
out vec4 fragColor;
void main() {
    // The light on the untinted parts of the texture (white when unlit) and the tint.
#ifdef POINT_LIGHTS
    vec3 light = vLight;
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    // Only the few lights that reach this object (the list ends with no light).
    for (int i = 0; i < 4; ++i) {
        if (vPointPosition[i].w == 0.0) break;
        vec3 d = vPointPosition[i].xyz - vWorld;
        float inverse = inversesqrt(max(dot(d, d), 1e-8));
        float fall = clamp(1.0 - dot(d, d) * inverse * vPointPosition[i].w, 0.0, 1.0);
        light += vPointColor[i] * (fall * fall * max(dot(n, d) * inverse, 0.0));
    }
    vec3 tint = vColor.rgb * light;
#elif defined(LIGHT_VARYING)
    vec3 light = vLight;
    vec3 tint = vColor.rgb;
#else
    const vec3 light = vec3(1.0);
    vec3 tint = vColor.rgb;
#endif
#ifdef TEXTURED
    vec4 tex = texture(uTexture, vUv);
#ifdef TINT_MASK
    // Opaque: the texture's alpha says how much the colour tints it.
    vec3 color = tex.rgb * mix(light, tint, tex.a);
    float alpha = 1.0;
#else
    vec3 color = tex.rgb * tint;
    float alpha = tex.a * vColor.a;
#endif
#else
    vec3 color = tint;
#ifdef TINT_MASK
    float alpha = 1.0;
#else
    float alpha = vColor.a;
#endif
#endif
#ifdef FOG
#ifdef FOG_VERTEX
    color = mix(uFogColor, color, clamp(vFog, 0.0, 1.0));
#else
    vec2 slope = (gl_FragCoord.xy - uFogRay.xy) * uFogRay.z;
    float distance = vDepth * sqrt(1.0 + dot(slope, slope));
    color = mix(uFogColor, color, clamp(uFogRamp.x - uFogRamp.y * distance, 0.0, 1.0));
#endif
#endif
    fragColor = vec4(color, alpha);
}
)";

// The sky: one triangle over the screen on the far plane, so it fills only
// where no surface is. The ray through a pixel (far point minus near point,
// unnormalised) is affine across the screen, so it is worked out per corner
// and interpolated; a pixel only normalises it and looks up the gradient.
const char* const skyVertex = R"(#version 300 es
uniform mat4 uInverseViewProjection;
out vec3 vRay;
void main() {
    vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    vec4 farPoint = uInverseViewProjection * vec4(p, 1.0, 1.0);
    vec4 nearPoint = uInverseViewProjection * vec4(p, -1.0, 1.0);
    vRay = farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* const skyFragment = R"(#version 300 es
precision highp float;
in vec3 vRay;
uniform vec3 uSkyTop;
uniform vec3 uSkyHorizon;
uniform vec3 uSkyGround;
out vec4 fragColor;
void main() {
    float up = vRay.y * inversesqrt(dot(vRay, vRay));
    vec3 c = up >= 0.0 ? mix(uSkyHorizon, uSkyTop, pow(clamp(up, 0.0, 1.0), 0.6))
                       : mix(uSkyHorizon, uSkyGround, clamp(-up * 6.0, 0.0, 1.0));
    fragColor = vec4(c, 1.0);
}
)";

const char* const spriteVertex = R"(#version 300 es
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec3 aCenter;
layout(location = 2) in vec2 aSize;
layout(location = 3) in vec4 aColor;
layout(location = 4) in float aUpright;
uniform mat4 uView;
uniform mat4 uProjection;
uniform vec3 uCameraPosition;
uniform vec3 uCameraForward;
uniform float uPull;  // moves the sprite toward the camera by this many of its widths
out vec2 vUv;
out vec4 vColor;
out float vDepth;  // as in the mesh program
void main() {
    vec3 right = vec3(uView[0][0], uView[1][0], uView[2][0]);
    vec3 up = vec3(uView[0][1], uView[1][1], uView[2][1]);
    if (aUpright > 0.5) {
        vec3 flat_ = vec3(right.x, 0.0, right.z);
        right = length(flat_) > 1e-4 ? normalize(flat_) : vec3(1.0, 0.0, 0.0);
        up = vec3(0.0, 1.0, 0.0);
    }
    vec3 toCamera = uCameraPosition - aCenter;
    vec3 center = aCenter + (length(toCamera) > 1e-4 ? normalize(toCamera) : vec3(0.0)) * uPull * aSize.x;
    vec3 world = center + right * aCorner.x * aSize.x + up * aCorner.y * aSize.y;
    vUv = aCorner + 0.5;
    vColor = aColor;
    vDepth = dot(world - uCameraPosition, uCameraForward);
    gl_Position = uProjection * uView * vec4(world, 1.0);
}
)";

const char* const spriteFragment = R"(#version 300 es
precision highp float;
in vec2 vUv;
in vec4 vColor;
in float vDepth;
uniform sampler2D uTexture;
uniform int uFog;
uniform vec4 uFogRay;
uniform vec2 uFogRamp;
uniform int uAdditive;
uniform vec3 uFogColor;
out vec4 fragColor;
void main() {
    vec4 t = texture(uTexture, vUv);
    float f = 1.0;
    if (uFog == 1) {
        vec2 slope = (gl_FragCoord.xy - uFogRay.xy) * uFogRay.z;
        f = clamp(uFogRamp.x - uFogRamp.y * vDepth * sqrt(1.0 + dot(slope, slope)), 0.0, 1.0);
    }
    if (uAdditive == 1) {
        fragColor = vec4(vColor.rgb * t.a * vColor.a * f, 1.0);
    } else {
        vec4 c = t * vColor;
        if (c.a < 0.5) discard;
        fragColor = vec4(mix(uFogColor, c.rgb, f), 1.0);
    }
}
)";

const char* const overlayVertex = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* const overlayFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = texture(uTexture, vUv) * vColor; }
)";

const char* const overlayPlainFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

// The screen as two triangles (corners 0 1 2 and 0 2 3, counter-clockwise);
// texture coordinates 0..1 across it. Not one triangle reaching past the
// screen: the software rasteriser fills an axis-aligned textured rectangle on
// a much faster path (about 10 ms less CPU a frame at 1280 x 720).
const char* const upscaleVertex = R"(#version 300 es
out highp vec2 vUv;
const vec2 corners[6] = vec2[6](vec2(-1.0, -1.0), vec2(1.0, -1.0), vec2(1.0, 1.0),
                                vec2(-1.0, -1.0), vec2(1.0, 1.0), vec2(-1.0, 1.0));
void main() {
    vec2 p = corners[gl_VertexID];
    vUv = p * 0.5 + 0.5;
    gl_Position = vec4(p, 0.0, 1.0);
}
)";

const char* const upscaleFragment = R"(#version 300 es
precision mediump float;
in highp vec2 vUv;
uniform sampler2D uScene;
out vec4 fragColor;
void main() { fragColor = texture(uScene, vUv); }
)";

}  // namespace engine::glsl

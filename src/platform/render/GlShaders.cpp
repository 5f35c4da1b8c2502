#include "platform/render/GlShaders.h"

namespace engine::glsl {

const char* const meshVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
layout(location = 7) in vec4 aColor;
uniform mat4 uViewProjection;
uniform vec4 uUvTransform;  // scale in xy, offset in zw
uniform int uBoxUv;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    vec3 scale2 = vec3(dot(model[0].xyz, model[0].xyz), dot(model[1].xyz, model[1].xyz),
                       dot(model[2].xyz, model[2].xyz));
    // Rotation and scale without shear: the inverse transpose is M * S^-2.
    vNormal = mat3(model) * (aNormal / max(scale2, vec3(1e-8)));
    vec2 uv = aUv;
    if (uBoxUv == 1) {
        // Metres from the face's left and bottom edges, as seen from outside.
        vec3 size = sqrt(scale2);
        vec3 m = (aPosition + 0.5) * size;
        vec3 n = abs(aNormal);
        if (n.y > 0.5) uv = vec2(m.x, m.z);
        else if (n.x > 0.5) uv = vec2(aNormal.x > 0.0 ? m.z : size.z - m.z, m.y);
        else uv = vec2(aNormal.z < 0.0 ? m.x : size.x - m.x, m.y);
    }
    vUv = uv * uUvTransform.xy + uUvTransform.zw;
    vColor = aColor;
    vWorld = world.xyz;
    gl_Position = uViewProjection * world;
}
)";

const char* const meshFragment = R"(#version 300 es
precision highp float;
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform int uLit;
uniform int uTintMask;
uniform int uFog;
uniform vec3 uAmbient;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform int uPointCount;
uniform vec4 uPointPositionRange[8];
uniform vec3 uPointColor[8];
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
out vec4 fragColor;
void main() {
    vec4 tex = texture(uTexture, vUv);
    vec3 albedo;
    float alpha;
    if (uTintMask == 1) {
        // Opaque: the texture's alpha says how much the colour tints it.
        albedo = tex.rgb * mix(vec3(1.0), vColor.rgb, tex.a);
        alpha = 1.0;
    } else {
        albedo = tex.rgb * vColor.rgb;
        alpha = tex.a * vColor.a;
    }
    vec3 color = albedo;
    if (uLit == 1) {
        vec3 n = normalize(vNormal);
        if (!gl_FrontFacing) n = -n;
        vec3 light = uAmbient + uSunColor * max(dot(n, uSunDirection), 0.0);
        for (int i = 0; i < 8; ++i) {
            if (i >= uPointCount) break;
            vec3 d = uPointPositionRange[i].xyz - vWorld;
            float dist = length(d);
            float fall = clamp(1.0 - dist / uPointPositionRange[i].w, 0.0, 1.0);
            light += uPointColor[i] * fall * fall * max(dot(n, d / max(dist, 1e-4)), 0.0);
        }
        color *= light;
    }
    if (uFog == 1) {
        float dist = length(vWorld - uCameraPosition);
        float f = clamp((uFogRange.y - dist) / (uFogRange.y - uFogRange.x), 0.0, 1.0);
        color = mix(uFogColor, color, f);
    }
    fragColor = vec4(color, alpha);
}
)";

const char* const skyVertex = R"(#version 300 es
out vec2 vNdc;
void main() {
    // One triangle that covers the screen.
    vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    vNdc = p;
    // On the far plane: drawn after the opaque surfaces, only where none is.
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* const skyFragment = R"(#version 300 es
precision highp float;
in vec2 vNdc;
uniform mat4 uInverseViewProjection;
uniform vec3 uSkyTop;
uniform vec3 uSkyHorizon;
uniform vec3 uSkyGround;
out vec4 fragColor;
void main() {
    vec4 farPoint = uInverseViewProjection * vec4(vNdc, 1.0, 1.0);
    vec4 nearPoint = uInverseViewProjection * vec4(vNdc, -1.0, 1.0);
    vec3 dir = normalize(farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w);
    vec3 c = dir.y >= 0.0 ? mix(uSkyHorizon, uSkyTop, pow(clamp(dir.y, 0.0, 1.0), 0.6))
                          : mix(uSkyHorizon, uSkyGround, clamp(-dir.y * 6.0, 0.0, 1.0));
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
uniform float uPull;  // moves the sprite toward the camera by this many of its widths
out vec2 vUv;
out vec4 vColor;
out vec3 vWorld;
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
    vWorld = world;
    gl_Position = uProjection * uView * vec4(world, 1.0);
}
)";

const char* const spriteFragment = R"(#version 300 es
precision highp float;
in vec2 vUv;
in vec4 vColor;
in vec3 vWorld;
uniform sampler2D uTexture;
uniform int uAdditive;
uniform int uFog;
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
out vec4 fragColor;
void main() {
    vec4 t = texture(uTexture, vUv);
    float f = 1.0;
    if (uFog == 1) {
        float dist = length(vWorld - uCameraPosition);
        f = clamp((uFogRange.y - dist) / (uFogRange.y - uFogRange.x), 0.0, 1.0);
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

}  // namespace engine::glsl

/*
 * Builds a textured sprite object under the given parent and returns it with no pose set, so
 * placing and sizing are left to the caller.
 */
#include "objectives/GroundSprite.h"

#include "platform/render/MeshLibrary.h"
#include "platform/render/MeshRenderer.h"

engine::Object* makeGroundSprite(engine::Object& parent, const char* name, const std::string& texture) {
    engine::Object* sprite = engine::Object::create(name, &parent);
    auto* renderer = sprite->addComponent<engine::MeshRenderer>();
    renderer->mesh = engine::BuiltinMesh::Plane;
    renderer->shader = engine::Shader::Sprite;
    renderer->texture = texture;
    return sprite;
}

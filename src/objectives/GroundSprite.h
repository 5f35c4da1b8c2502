#pragma once
// A child object that draws a flat, alpha-blended sprite on the ground (a
// built-in Plane with a built-in texture): the pieces of the rain look.
#include <string>

#include "platform/core/Object.h"

engine::Object* makeGroundSprite(engine::Object& parent, const char* name, const std::string& texture);

/*
 * Matches the main camera's rotation on each update, leaving its position alone, and skips frames
 * without a main camera.
 */
#include "objectives/BillBoard.h"

#include "platform/core/Object.h"
#include "platform/render/Camera.h"

BUSLINE_COMPONENT(BillBoard)

void BillBoard::onUpdate() {
    if (engine::Camera* camera = engine::Camera::main()) transform().setRotation(camera->transform().rotation());
}

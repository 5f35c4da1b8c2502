#pragma once
// A cross-promotion icon on a screen: it shows a random promoted game (from
// the icon cache, or downloaded and cached), opens the game's store page when
// tapped and, with switchadicon and a child to preload into, slides to
// another promoted game every few seconds (the first choice of the next game
// 2 s after the first pick, the first slide 4 s after it, then every 2 × n s,
// n the entries naming the game shown). The close button hides it for 11 s.
// With no promoted game the icon deactivates itself. It draws on its image,
// or, on an object with a mesh renderer, on quadmesh with the sprite shader.
#include <glm/glm.hpp>
#include <string>

#include "platform/core/Registry.h"
#include "platform/render/MeshLibrary.h"
#include "platform/ui/Sprite.h"

class MiniADdIcon_script : public engine::Behaviour {
  public:
    bool switchadicon = false;  // rotate; forced off without a child
    std::string url;            // icon address of the game shown
    std::string miniicon_url;   // its store link
    std::string tempaddpackage;
    engine::BuiltinMesh quadmesh = engine::BuiltinMesh::Quad;  // when drawn on a 3D renderer
    std::string switchtempaddpackage;  // the next game
    std::string switchurl;
    engine::SpriteRef tempaddsprite;
    engine::SpriteRef switchtempaddsprite;
    bool checkurl = false;  // a game has been chosen
    std::string tempurl;    // the address picked at random
    bool checkshowadd = false;
    bool isNicon = false;      // the next icon is ready in the child
    bool isTransicon = false;  // the slide is due but waits for the next icon
    engine::Ref<engine::Object> child;
    float journeyLength = 0;
    float speed = 200;  // slide speed, units per second
    double startTime = 0;
    glm::vec3 startMarker{0};
    glm::vec3 endMarker{0};
    bool checktransition = false;
    int recursivecalls = 0;

    static void describe(engine::TypeBuilder<MiniADdIcon_script>& t);

    void onStart() override;
    void onActivate() override;
    void onUpdate() override;

    // Tap on the icon: opens the store page of the game shown.
    void OnMiniaddicon();
    // Tap on the close button: hides the icon for 11 s.
    void OnCrossbtn();
    void OnthisObject();
    // Picks the next game (a different one, unless 12 picks found none) and preloads it.
    void ManageswitchController();
    // Starts the slide to the next game, or marks it due until the next icon is ready.
    void switchicontransitionmanager();
    engine::Routine CallManageRoutine(float sec);
    engine::Routine CallswitchRoutine(float sec);

  private:
    engine::Routine Display();
    engine::Routine Preload();
    void advanceSlide();
    void rearrangethings();
    // The icon file's picture in a 512 × 512 texture, downloading and caching it when missing.
    static std::shared_ptr<engine::UiTexture> cachedTexture(const std::string& packageId);
    bool started_ = false;
};

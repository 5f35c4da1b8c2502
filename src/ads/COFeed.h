#pragma once
// The news feed: each time it is activated it adds numItems copies of its
// item template under content, stacked upwards by livefeedItemHeight, each
// showing picture index mod 10 of photos (in "newsimage") and "dummytext" +
// index (in "newstext"), and stretches feedtemplate to the items' height.
// Earlier items stay. With fewer than ten pictures an item whose picture is
// missing keeps the template's own.
#include <vector>

#include "platform/core/Registry.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"

class COFeed : public engine::Behaviour {
  public:
    engine::Ref<engine::Object> content;
    engine::Ref<engine::Object> livefeedItemTemplate;
    float livefeedItemHeight = 0;
    std::vector<engine::SpriteRef> photos;
    engine::Ref<engine::Image> feedtemplate;
    int numItems = 0;

    static void describe(engine::TypeBuilder<COFeed>& t);

    void onActivate() override;

    void AddFeedItem(int index);

  private:
    engine::Routine CreateItems();
};

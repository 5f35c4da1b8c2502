/*
 * Fills a feed with cloned items: activation starts a routine that stretches the backdrop and then
 * adds the items one after another without a wait between them. The index gives an item its name,
 * height, picture and caption, and parts that the template lacks are skipped.
 */
#include "ads/COFeed.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/NumberFormat.h"
#include "platform/core/Object.h"
#include "platform/ui/Text.h"

BUSLINE_COMPONENT(COFeed)

void COFeed::describe(engine::TypeBuilder<COFeed>& t) {
    t.field("content", &COFeed::content);
    t.field("livefeedItemTemplate", &COFeed::livefeedItemTemplate);
    t.field("livefeedItemHeight", &COFeed::livefeedItemHeight);
    t.field("photos", &COFeed::photos);
    t.field("feedtemplate", &COFeed::feedtemplate);
    t.field("numItems", &COFeed::numItems);
}

void COFeed::onActivate() {
    startRoutine(CreateItems(), "CreateItems");
}

engine::Routine COFeed::CreateItems() {
    engine::Log::info("CreateItems");
    // Sized for the items of one activation: with numItems 5 and livefeedItemHeight 2 the y scale
    // is 10.
    if (feedtemplate)
        feedtemplate->transform().setLocalScale({3, livefeedItemHeight * numItems, 3});
    for (int index = 0; index < numItems; ++index) AddFeedItem(index);
    // This co_await is what makes the function a coroutine; the items are all added before it.
    co_await engine::nextFrame();
}

void COFeed::AddFeedItem(int index) {
    engine::Log::info("AddFeedItem");
    if (!livefeedItemTemplate || !content) return;
    engine::Object* item = engine::instantiate(*livefeedItemTemplate, content.get());
    item->setName("feeditem " + engine::formatNumber(index));
    item->setActive(true);  // the template itself is usually kept hidden
    // Index 0 sits at content's origin; with a height of 2, index 3 lies at y 6.
    item->transform().setLocalPosition({0, livefeedItemHeight * index, 0});
    item->transform().setLocalScale({1, 1, 1});
    // Pictures repeat after ten items, so index 13 takes photos[3]; the bounds check below covers
    // shorter lists.
    const size_t photo = static_cast<size_t>(index % 10);
    if (engine::Object* picture = item->childNamed("newsimage"))
        if (auto* image = picture->component<engine::Image>(); image && photo < photos.size())
            if (photos[photo])
                image->setSprite(engine::Sprite::wholeTexture(photos[photo]->texture(),
                                                              {0.5f, 0.5f}, 100));
    if (engine::Object* text = item->childNamed("newstext"))
        if (auto* label = text->component<engine::Text>())
            label->text = "dummytext" + engine::formatNumber(index);
}

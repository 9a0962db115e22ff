// The painters of each screen's pictures, each adding its families to the registry.
#pragma once

#include "tools/assetgen/paint/ArtRegistry.h"

namespace assetgen {

void addCommonArt(ArtRegistry& registry);      // buttons, hand, privacy panel, particle pictures
void addTitleArt(ArtRegistry& registry);       // MM_
void addFlavourArt(ArtRegistry& registry);     // SF_
void addMixingArt(ArtRegistry& registry);      // G_
void addShapeArt(ArtRegistry& registry);       // SS_, PS_mold, DS_ice_effect
void addPouringArt(ArtRegistry& registry);     // PS_
void addStickArt(ArtRegistry& registry);       // SST_
void addFreezingArt(ArtRegistry& registry);    // FS_
void addDecorationArt(ArtRegistry& registry);  // DS_ trays, buttons and tools
void addLetterArt(ArtRegistry& registry);      // DS_alfa%d
void addFunnyArt(ArtRegistry& registry);       // DS_funny%d
void addSweetArt(ArtRegistry& registry);       // DS_sweet%d
void addThemeArt(ArtRegistry& registry);       // DS_theme_bg%d
void addEatingArt(ArtRegistry& registry);      // E_

}  // namespace assetgen

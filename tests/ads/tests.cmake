# Scene files name component types that no test code mentions (UiRect,
# Canvas, Image): link the engine's and the game's objects in directly, so
# that every registered type is there and none is left in an archive.
target_link_libraries(${name} PRIVATE busline_game busline_platform)

# Developer tools that are not shipped to players (the asset generator lives in assets.cmake).

# battle_sim: headless computer-commanded battles between seeded random teams, for checking
# that battles run whole, reproducibly and fast.
add_executable(battle_sim tools/battle_sim/main.cpp)
target_link_libraries(battle_sim PRIVATE vesling_game)
add_dependencies(battle_sim vesling_assets)

# hub_view: draws the hub map around a point to a PNG, with its objects and people.
add_executable(hub_view tools/hub_view/main.cpp)
target_link_libraries(hub_view PRIVATE vesling_game)
add_dependencies(hub_view vesling_assets)

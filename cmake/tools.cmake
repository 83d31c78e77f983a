# Developer tools that are not shipped to players (the asset generator lives in assets.cmake).

# battle_sim: headless computer-commanded battles between seeded random teams, for checking
# that battles run whole, reproducibly and fast.
add_executable(battle_sim tools/battle_sim/main.cpp)
target_link_libraries(battle_sim PRIVATE vesling_game)
add_dependencies(battle_sim vesling_assets)

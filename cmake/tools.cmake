# Developer tools that are not shipped to players (the asset generator lives in assets.cmake).

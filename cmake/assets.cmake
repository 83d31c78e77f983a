# The asset generator writes our own images and sounds into the build tree at build time.
add_custom_target(vesling_assets)

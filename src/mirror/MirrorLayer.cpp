namespace { [[maybe_unused]] constexpr int kMirrorLayer = 0; }

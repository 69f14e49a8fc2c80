namespace { [[maybe_unused]] constexpr int kShellLayer = 0; }

#pragma once

class iQtMenuItemInterface;

// Orders menu entries by their button text as people read it: numbers by value
// ("Scene 2" before "Scene 10") and without regard to case.
class cMenuItemCompare
{
public:
    // True when a's button text sorts before b's. A null entry sorts after every entry.
    static bool lessThan(const iQtMenuItemInterface* a, const iQtMenuItemInterface* b);
};

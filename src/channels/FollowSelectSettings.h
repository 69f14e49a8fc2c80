#pragma once

// Whether the selection follows the channel and the mix selected on the console; the
// program's settings supply it, and call the selection manager's changed slots.
class iFollowSelectSettings
{
public:
    virtual ~iFollowSelectSettings() = default;
    virtual bool FollowChannelSelect() const = 0;
    virtual bool FollowMixSelect() const = 0;
};

#pragma once

#include "core/protocol/BrioMessage.h"
#include "core/protocol/BrioProtocol.h"

#include <algorithm>
#include <array>
#include <vector>

// The console's cue list as the console simulator plays it: 300 cues, each a cue
// number word (whole part × 65,536 + tens digit × 256 + units digit) and a scene, and
// the cue-list mode and auto-increment switches. Answer turns one scene-manager
// command of the program into the reports the console sends back: 38 and 50 for the
// switches, 41 for a cue added or inserted, 42 for a removed cue, 46 for each cue
// whose number a move or a renumbering changed, and the whole cue list (48) after
// all cues were removed. Commands it cannot carry out get no answer.
class cSimulatedCueList
{
public:
    static constexpr UBYTE kSceneManager = 2;
    static constexpr UWORD kCues = 300;
    static constexpr UWORD kScenes = 300;
    static constexpr UWORD kNone = 0xFFFF;

    struct sCue
    {
        ULONG word = 0;
        UWORD scene = kNone;
    };

    std::array<sCue, kCues> cues {};
    UBYTE cueListActive = 0;
    UBYTE autoIncrement = 0;
    // The scene a cue added without a scene of its own points at.
    UWORD currentScene = 0;

    static ULONG Word(int hundredths)
    {
        return ULONG(hundredths / 100) << 16 | ULONG(hundredths / 10 % 10) << 8 | ULONG(hundredths % 10);
    }
    static int Hundredths(ULONG word)
    {
        return int(word >> 16) * 100 + int((word >> 8) & 0xFF) * 10 + int(word & 0xFF);
    }

    static bool IsCueCommand(const cBrioMessage& message)
    {
        return message.mType == Ov_MT_PARAM && message.GetLength() >= kParamMessageLength
            && message[PARAM_BYTE_DEST] == kSceneManager && message[PARAM_BYTE_PARAM] >= 38
            && message[PARAM_BYTE_PARAM] <= 50;
    }

    // The used cues in cue-number order.
    std::vector<UWORD> InOrder() const
    {
        std::vector<UWORD> order;
        for (UWORD i = 0; i < kCues; ++i) {
            if (cues[i].scene != kNone)
                order.push_back(i);
        }
        std::stable_sort(order.begin(), order.end(), [this](UWORD a, UWORD b) { return cues[a].word < cues[b].word; });
        return order;
    }

    std::vector<cBrioMessage> Answer(const cBrioMessage& command)
    {
        if (!IsCueCommand(command))
            return {};
        const UWORD first = command.ReadUWORD(3);
        const UWORD second = command.ReadUWORD(5);
        switch (command[PARAM_BYTE_PARAM]) {
        case 38: cueListActive = command[3]; return {Switch(38, cueListActive)};
        case 50: autoIncrement = command[3]; return {Switch(50, autoIncrement)};
        case 39: return AddAfter(second, first);
        case 40: return AddAfter(first, currentScene);
        case 42:
            if (first >= kCues || cues[first].scene == kNone)
                return {};
            cues[first].scene = kNone;
            return {Report(42, 7, first)};
        case 43:
            for (sCue& cue : cues)
                cue.scene = kNone;
            return {CueListMessage()};
        case 44: return Swap(first, -1);
        case 45: return Swap(first, +1);
        case 47:
            if (command.GetLength() < 15)
                return {};
            return Renumber(first, second, command.ReadULONG(7), command.ReadULONG(11));
        default: return {};
        }
    }

    // The whole cue list (parameter 48): eight bytes a cue from byte 7.
    cBrioMessage CueListMessage() const
    {
        cBrioMessage message = Report(48, 7 + kCues * 8, 0);
        for (ULONG i = 0; i < kCues; ++i) {
            message.WriteULONG(7 + i * 8, cues[i].word);
            message.WriteUWORD(7 + i * 8 + 4, cues[i].scene);
        }
        return message;
    }

    cBrioMessage CueAdded(UWORD cue) const
    {
        cBrioMessage message = Report(41, 11, cues[cue].scene);
        message.WriteUWORD(5, cue);
        message.WriteULONG(7, cues[cue].word);
        return message;
    }

    cBrioMessage CueNumber(UWORD cue) const
    {
        cBrioMessage message = Report(46, 11, 0);
        message.WriteULONG(3, cue);
        message.WriteULONG(7, cues[cue].word);
        return message;
    }

private:
    static cBrioMessage Report(UBYTE param, ULONG length, UWORD value)
    {
        cBrioMessage message(length, Ov_MT_PARAM);
        message.Clear();
        message.mLongForm = length != kParamMessageLength;
        message[0] = kSceneManager;
        message[1] = kSceneManager;
        message[2] = param;
        message.WriteUWORD(3, value);
        return message;
    }
    static cBrioMessage Switch(UBYTE param, UBYTE state)
    {
        cBrioMessage message = Report(param, 7, 0);
        message[3] = state;
        return message;
    }

    // A new cue for the scene, numbered one hundredth after the cue given, or a whole
    // number after the last cue when none is given.
    std::vector<cBrioMessage> AddAfter(UWORD after, UWORD scene)
    {
        if (scene >= kScenes)
            return {};
        const auto free = std::find_if(cues.begin(), cues.end(), [](const sCue& cue) { return cue.scene == kNone; });
        if (free == cues.end())
            return {};
        const std::vector<UWORD> order = InOrder();
        int number = 100;
        if (after < kCues && cues[after].scene != kNone)
            number = Hundredths(cues[after].word) + 1;
        else if (!order.empty())
            number = Hundredths(cues[order.back()].word) / 100 * 100 + 100;
        free->word = Word(number);
        free->scene = scene;
        return {CueAdded(UWORD(free - cues.begin()))};
    }

    // The cue changes numbers with its neighbour in cue order.
    std::vector<cBrioMessage> Swap(UWORD cue, int step)
    {
        const std::vector<UWORD> order = InOrder();
        const auto at = std::find(order.begin(), order.end(), cue);
        if (at == order.end())
            return {};
        const auto position = at - order.begin() + step;
        if (position < 0 || position >= std::ptrdiff_t(order.size()))
            return {};
        const UWORD other = order[std::size_t(position)];
        std::swap(cues[cue].word, cues[other].word);
        return {CueNumber(cue), CueNumber(other)};
    }

    std::vector<cBrioMessage> Renumber(UWORD start, UWORD end, ULONG number, ULONG increment)
    {
        const std::vector<UWORD> order = InOrder();
        const auto from = std::find(order.begin(), order.end(), start);
        const auto to = std::find(order.begin(), order.end(), end);
        if (from == order.end() || to == order.end() || to < from)
            return {};
        std::vector<cBrioMessage> reports;
        int next = Hundredths(number);
        for (auto it = from; it <= to; ++it, next += Hundredths(increment)) {
            cues[*it].word = Word(next);
            reports.push_back(CueNumber(*it));
        }
        return reports;
    }
};

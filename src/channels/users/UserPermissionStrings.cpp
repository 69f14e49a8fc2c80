/*
 * Supplies the display text of each permission as a list whose index is the numeric value of
 * eQmlUserPermissions, so a permission number can be used directly as a subscript. The list lives
 * in a function-local static: the first call builds it, and later calls hand back a reference to
 * the same object. The manager's permissionStrings property goes through this function too,
 * returning a QStringList by value, which with Qt's implicit sharing copies no text. The enum in
 * the class header and this list form one table kept in two places, so a change to the numbering
 * of one has to be made in the other.
 */
#include "channels/users/QtUserPermissionManager.h"

#include <QStringList>

// The display texts of the permissions, in permission order.
const QStringList& cQtUserPermissionManager::PermissionStrings()
{
    // Position is the only link between a text and its permission; the trailing numbers are
    // comments and are not checked by the compiler. An entry inserted or removed in the middle
    // would shift the later texts onto the wrong permissions, and the list must keep
    // NUMBER_OF_USER_PERMISSIONS entries, 0 to 123. The enum's numbered mixes appear here under
    // their roles: USER_PERMISSION_MIX_01 is 52 and reads "Group 1", MIX_17 is 68 and reads "Aux
    // 1", MIX_33 is 84 and reads "Main", MIX_36 is 87 and reads "FX Send 1", and MIX_44 is 95 and
    // reads "Matrix 1". The eight BANK_SEL values, 102 to 109, read "Layer A" to "Layer H".
    static const QStringList texts = {
        QStringLiteral("None"), // 0
        QStringLiteral("User Permissions"), // 1
        QStringLiteral("Fader Calibration"), // 2
        QStringLiteral("Firmware Update"), // 3
        QStringLiteral("Input Stereo"), // 4
        QStringLiteral("Mix Stereo"), // 5
        QStringLiteral("Bus Config"), // 6
        QStringLiteral("PAFL/Talkback"), // 7
        QStringLiteral("Signal Generator"), // 8
        QStringLiteral("Audio Sync"), // 9
        QStringLiteral("Input Patch/Library"), // 10
        QStringLiteral("Output/Insert/FX Patch"), // 11
        QStringLiteral("Dir Out & Mix Settings"), // 12
        QStringLiteral("Mix Assign & Pre/Post"), // 13
        QStringLiteral("DCA/Mute Grp Assign"), // 14
        QStringLiteral("USB Data Recall"), // 15
        QStringLiteral("USB Data Store"), // 16
        QStringLiteral("USB Data Modify"), // 17
        QStringLiteral("Scene Recall"), // 18
        QStringLiteral("Scene Store"), // 19
        QStringLiteral("Scene Modify"), // 20
        QStringLiteral("Scene Preferences"), // 21
        QStringLiteral("Library Recall"), // 22
        QStringLiteral("Library Store"), // 23
        QStringLiteral("Library Modify"), // 24
        QStringLiteral("Global Filter"), // 25
        QStringLiteral("Channel Safes"), // 26
        QStringLiteral("USB"), // 27
        QStringLiteral("USB Format"), // 28
        QStringLiteral("TZ Drive Playback"), // 29
        QStringLiteral("TZ Drive Stereo Rec"), // 30
        QStringLiteral("TZ Drive Multitrack Rec"), // 31
        QStringLiteral("AMM Setup/Assign"), // 32
        QStringLiteral("AMM Parameters"), // 33
        QStringLiteral("Strip Assign"), // 34
        QStringLiteral("Edit Name & Colour"), // 35
        QStringLiteral("Soft Control Setup"), // 36
        QStringLiteral("Input/Grp Preamp"), // 37
        QStringLiteral("Input/Grp EQ"), // 38
        QStringLiteral("Input/Grp Other Proc."), // 39
        QStringLiteral("Mix Preamp"), // 40
        QStringLiteral("Mix EQ"), // 41
        QStringLiteral("Mix Other Proc."), // 42
        QStringLiteral("MIDI Settings"), // 43
        QStringLiteral("FX Parameters"), // 44
        QStringLiteral("FX Lib Recall"), // 45
        QStringLiteral("FX Lib Store"), // 46
        QStringLiteral("FX Lib Modify"), // 47
        QStringLiteral("Reset Mix Settings"), // 48
        QStringLiteral("Master Fader Mode"), // 49
        QStringLiteral("Network Settings"), // 50
        QStringLiteral("I/O Port Settings"), // 51
        QStringLiteral("Group 1"), // 52
        QStringLiteral("Group 2"), // 53
        QStringLiteral("Group 3"), // 54
        QStringLiteral("Group 4"), // 55
        QStringLiteral("Group 5"), // 56
        QStringLiteral("Group 6"), // 57
        QStringLiteral("Group 7"), // 58
        QStringLiteral("Group 8"), // 59
        QStringLiteral("Group 9"), // 60
        QStringLiteral("Group 10"), // 61
        QStringLiteral("Group 11"), // 62
        QStringLiteral("Group 12"), // 63
        QStringLiteral("Group 13"), // 64
        QStringLiteral("Group 14"), // 65
        QStringLiteral("Group 15"), // 66
        QStringLiteral("Group 16"), // 67
        QStringLiteral("Aux 1"), // 68
        QStringLiteral("Aux 2"), // 69
        QStringLiteral("Aux 3"), // 70
        QStringLiteral("Aux 4"), // 71
        QStringLiteral("Aux 5"), // 72
        QStringLiteral("Aux 6"), // 73
        QStringLiteral("Aux 7"), // 74
        QStringLiteral("Aux 8"), // 75
        QStringLiteral("Aux 9"), // 76
        QStringLiteral("Aux 10"), // 77
        QStringLiteral("Aux 11"), // 78
        QStringLiteral("Aux 12"), // 79
        QStringLiteral("Aux 13"), // 80
        QStringLiteral("Aux 14"), // 81
        QStringLiteral("Aux 15"), // 82
        QStringLiteral("Aux 16"), // 83
        QStringLiteral("Main"), // 84
        QStringLiteral("Main R"), // 85
        QStringLiteral("PAFL"), // 86
        QStringLiteral("FX Send 1"), // 87
        QStringLiteral("FX Send 2"), // 88
        QStringLiteral("FX Send 3"), // 89
        QStringLiteral("FX Send 4"), // 90
        QStringLiteral("FX Send 5"), // 91
        QStringLiteral("FX Send 6"), // 92
        QStringLiteral("FX Send 7"), // 93
        QStringLiteral("FX Send 8"), // 94
        QStringLiteral("Matrix 1"), // 95
        QStringLiteral("Matrix 2"), // 96
        QStringLiteral("Matrix 3"), // 97
        QStringLiteral("Matrix 4"), // 98
        QStringLiteral("Matrix 5"), // 99
        QStringLiteral("Matrix 6"), // 100
        QStringLiteral("Matrix 7"), // 101
        QStringLiteral("Layer A"), // 102
        QStringLiteral("Layer B"), // 103
        QStringLiteral("Layer C"), // 104
        QStringLiteral("Layer D"), // 105
        QStringLiteral("Layer E"), // 106
        QStringLiteral("Layer F"), // 107
        QStringLiteral("Layer G"), // 108
        QStringLiteral("Layer H"), // 109
        QStringLiteral("Stagio"), // 110
        QStringLiteral("Earlane"), // 111
        QStringLiteral("Sync Push"), // 112
        QStringLiteral("Sync Pull"), // 113
        QStringLiteral("Ganging Setup"), // 114
        QStringLiteral("RTA Settings"), // 115
        QStringLiteral("RTA Follow"), // 116
        QStringLiteral("Cue List Modify"), // 117
        QStringLiteral("Meter Settings"), // 118
        QStringLiteral("TZ Control App"), // 119
        QStringLiteral("TZ Control Setup"), // 120
        QStringLiteral("All Screens"), // 121
        QStringLiteral("TZ Control Screen"), // 122
        QStringLiteral("Faders Screen"), // 123
    };
    // The reference stays valid after the call because the static lives until the program's static
    // objects are destroyed. C++ makes its initialisation thread-safe, so simultaneous first calls
    // still build one list. Being const, it can be read from several threads without a lock. A
    // caller must check that a number is in 0 to 123 before indexing, since QList does not accept
    // an index outside its range.
    return texts;
}

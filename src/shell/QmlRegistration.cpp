#include "shell/QmlRegistration.h"

#include "drivers/QtFXPresetNameDriver.h"
#include "drivers/QtTapTempoTimer.h"
#include "shell/QmlTypeRegistrar.h"
#include "shell/UInt32.h"
#include "shell/UInt32Calculator.h"

void registerQmlTypes()
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;

    using namespace QmlTypeRegistrar;
    registerCommonQmlTypes();
    Uncreatable<cQtFXPresetNameDriver>("QtFXPresetNameDriver");
    Uncreatable<cQtTapTempoTimer>("QtTapTempoTimer");
    Creatable<cUInt32Calculator>("UInt32Calculator");
    Creatable<cUInt32>("UInt32");
}

#include "models/QQmlObjectListModelBase.h"

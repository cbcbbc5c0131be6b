// The custom dataref tables: rows whose values are computed rather than stored.
// Not built yet: each table holds its end row only, so nothing of them is
// registered.
#include "plugins/datarefs.h"

AVCustomDataItem gCustomIntItems[] = {{nullptr, 0, 0}};
AVCustomDataItem gCustomFloatItems[] = {{nullptr, 0, 0}};
AVCustomDataItem gCustomDoubleItems[] = {{nullptr, 0, 0}};
AVCustomArrayDataItem gCustomFloatArrayItems[] = {{nullptr, 0, 0, 0}};
AVCustomArrayDataItem gCustomIntArrayItems[] = {{nullptr, 0, 0, 0}};
AVCustomArrayDataItem gCustomByteArrayItems[] = {{nullptr, 0, 0, 0}};

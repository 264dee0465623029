/*
 * Returns one constant title, its full-width letters unequal to ASCII "KWE".
 */
#include "platform/dialogs.h"

namespace kwe {

QString applicationTitle()
{
    return QStringLiteral("ＫＷＥ");
}

} // namespace kwe

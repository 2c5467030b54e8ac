/*
 * Reads one setting, trimming before the emptiness test, so a user value of blanks alone counts as
 * missing.
 */
#include "updater/NuvradoSettings.h"

#include "common/RegistryAdvanced.h"

QString ReadNuvradoSetting(const QString& name)
{
    TRegistryAdvanced reg(KvReg::Nuvrado);
    QString value = reg.ReadStr(name).trimmed();
    if (value.isEmpty()) {
        reg.SetRoot(1); // the machine file
        value = reg.ReadStr(name).trimmed();
    }
    return value;
}

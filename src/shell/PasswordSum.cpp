/*
 * Casting through signed char makes bytes from 0x80 up count negative.
 */
#include "shell/PasswordSum.h"

#include "text/Cp1252.h"

qint32 passwordSum(const QString& password)
{
    qint32 sum = 0;
    for (const char byte : cp1252::encode(password))
        sum += qint32(static_cast<signed char>(byte));
    return sum;
}

/*
 * Counts messages down to the one on which Qt aborts.
 */
#include "FatalMessageCount.h"

#include <QByteArray>
#include <QtGlobal>

bool FatalMessageCount::countsDownToFatal()
{
    if (!m_left) {
        const QByteArray value = qgetenv(m_variable);
        bool isNumber = false;
        const int number = value.toInt(&isNumber, 0);
        m_left = value.isEmpty() ? 0 : isNumber ? number : 1;
    }
    if (*m_left == 0)
        return false;
    // From 3, the calls leave 2, 1, 0; the third returns true.
    const bool fatal = *m_left == 1;
    --*m_left;
    return fatal;
}

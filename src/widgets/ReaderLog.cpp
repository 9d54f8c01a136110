/*
 * Debug messages stay silent because the category's default threshold is QtInfoMsg.
 */
#include "widgets/ReaderLog.h"

Q_LOGGING_CATEGORY(lcTavroReader, "tavro.reader", QtInfoMsg)

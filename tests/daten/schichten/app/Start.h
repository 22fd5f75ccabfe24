/*
 * Declares EigeneSitzung, a free function returning a 64-bit integer.
 */
#pragma once

qint64 EigeneSitzung();

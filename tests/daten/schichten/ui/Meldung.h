/*
 * Declares Melden, a free function with no arguments or result.
 */
#pragma once

void Melden();

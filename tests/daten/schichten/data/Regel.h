/*
 * Declares Regel, a free function that takes and returns nothing.
 */
#pragma once

void Regel();

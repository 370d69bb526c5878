/*
 * Declares the one call that registers the screen components by name.
 */
#pragma once

void RegisterScreenComponents();

/*
 * Declares the one call that registers the live-world components.
 */
#pragma once

void RegisterLiveWorldComponents();

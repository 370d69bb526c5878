/*
 * Declares the call that registers the flow components by name.
 */
#pragma once

void RegisterFlowComponents();

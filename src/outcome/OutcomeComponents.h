/*
 * Declares the call that registers outcome components and the vote payload.
 */
#pragma once

void RegisterOutcomeComponents();

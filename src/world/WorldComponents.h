#pragma once
// Registers the stage components (StageConfig, ScheduleList, SchedulePoint, InteractPortal, GoldContainer,
// SpawnPoint, InteractChest) with the ComponentRegistry under their class names, so stage maps and JSON templates can
// name them. Call once at start-up, before any template is loaded; calling it again changes nothing.
void RegisterWorldComponents();

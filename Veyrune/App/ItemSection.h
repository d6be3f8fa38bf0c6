#pragma once

// Where a request opens its item: its screen, its notes, or the question
// before deleting it.
enum class ItemSection { details, notes, deletion };

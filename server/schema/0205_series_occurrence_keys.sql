-- A repeating event or appointment is stored one occurrence at a time: the
-- device that sees an occurrence pass creates the next one. Its place in the
-- series is unique, so two devices (or two quick appearances of the same
-- row) can never store the next occurrence twice; rows outside a series
-- (no series id) are not constrained.
CREATE UNIQUE INDEX IF NOT EXISTS events_series_occurrence_key
    ON public.events (series_id, occurrence_index);
CREATE UNIQUE INDEX IF NOT EXISTS appointments_series_occurrence_key
    ON public.appointments (series_id, occurrence_index);

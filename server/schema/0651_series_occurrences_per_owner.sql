-- A series' places were unique across all users, so anyone who once saw a
-- series id (a viewer of a shared item) could store rows of their own at the
-- owner's next places and have the owner's next occurrence refused for good.
-- The place is unique per owner: the owner's devices, and editors, who write
-- the owner's rows, still cannot store one occurrence twice. Every row that
-- was unique before is unique under the owner's key, so all of them stay.
ALTER TABLE public.goals DROP CONSTRAINT goals_series_id_occurrence_index_key;
ALTER TABLE public.goals ADD CONSTRAINT goals_owner_series_occurrence_key
    UNIQUE (user_id, series_id, occurrence_index);

ALTER TABLE public.tasks DROP CONSTRAINT tasks_series_id_occurrence_index_key;
ALTER TABLE public.tasks ADD CONSTRAINT tasks_owner_series_occurrence_key
    UNIQUE (user_id, series_id, occurrence_index);

DROP INDEX public.events_series_occurrence_key;
ALTER TABLE public.events ADD CONSTRAINT events_owner_series_occurrence_key
    UNIQUE (user_id, series_id, occurrence_index);

DROP INDEX public.appointments_series_occurrence_key;
ALTER TABLE public.appointments ADD CONSTRAINT appointments_owner_series_occurrence_key
    UNIQUE (user_id, series_id, occurrence_index);

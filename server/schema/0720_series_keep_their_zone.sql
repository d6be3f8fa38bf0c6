-- A repeating item keeps the zone it was made in (an IANA id such as
-- "Asia/Tokyo"), and every device expands the series there: one made at
-- 09:00 in Tokyo stays at 09:00 Tokyo time whatever zone shows it and across
-- either zone's daylight-saving changes. A row without one (every row made
-- before, and those of clients that do not send it) is a floating series,
-- expanded in the zone of the device that shows it, as before.
ALTER TABLE public.goals ADD COLUMN repeats_time_zone text;
ALTER TABLE public.tasks ADD COLUMN repeats_time_zone text;
ALTER TABLE public.events ADD COLUMN repeats_time_zone text;
ALTER TABLE public.appointments ADD COLUMN repeats_time_zone text;

SELECT private.bound_column('public.goals', 'repeats_time_zone', 64);
SELECT private.bound_column('public.tasks', 'repeats_time_zone', 64);
SELECT private.bound_column('public.events', 'repeats_time_zone', 64);
SELECT private.bound_column('public.appointments', 'repeats_time_zone', 64);

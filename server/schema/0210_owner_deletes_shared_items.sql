-- Only the owner deletes an event, an appointment or an odyssey, as only the
-- owner deletes a task or a habit: an editor changes the shared item but never
-- sets (or clears) its "deleted_at", whether by an update or by the upsert a
-- partner's device sends; a partner's deletion removes only the partner's own
-- copy. Hard deletion is already the owner's alone (no policy lets anyone
-- else delete these rows).
DO $$
DECLARE
    item text;
BEGIN
    FOREACH item IN ARRAY ARRAY['events', 'appointments', 'odysseys'] LOOP
        EXECUTE format('CREATE TRIGGER keep_item_deletion_with_owner BEFORE UPDATE ON public.%I '
                       'FOR EACH ROW EXECUTE FUNCTION private.keep_item_deletion_with_owner()', item);
    END LOOP;
END
$$;

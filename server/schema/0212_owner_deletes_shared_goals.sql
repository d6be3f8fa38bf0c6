-- A goal's deletion stays with its owner as every other shared item's does:
-- an editor may change a shared goal, never set or clear its "deleted_at".
CREATE TRIGGER keep_item_deletion_with_owner BEFORE UPDATE ON public.goals
    FOR EACH ROW EXECUTE FUNCTION private.keep_item_deletion_with_owner();

-- A policy that compares a column with auth.uid() calls it for every row it
-- looks at, and the call reads and parses the request's settings each time:
-- a pull of ten thousand rows spent more time in its policies than in its
-- scan. As "(SELECT auth.uid())" the caller is read once per statement, and
-- the comparison with a fixed value lets the planner reach for the owner's
-- index. The same holds for auth.email(). Every rule stays as it was; only
-- the calls are wrapped.
DO $$
DECLARE
    policy record;
    bare constant text := '(?<!SELECT )auth\.(uid|email)\(\)';
    once constant text := '(SELECT auth.\1())';
BEGIN
    FOR policy IN
        SELECT n.nspname AS schema_name, c.relname AS table_name, p.polname,
            pg_get_expr(p.polqual, p.polrelid) AS using_test,
            pg_get_expr(p.polwithcheck, p.polrelid) AS check_test
        FROM pg_policy p
        JOIN pg_class c ON c.oid = p.polrelid
        JOIN pg_namespace n ON n.oid = c.relnamespace
        WHERE pg_get_expr(p.polqual, p.polrelid) ~ bare
            OR pg_get_expr(p.polwithcheck, p.polrelid) ~ bare
    LOOP
        EXECUTE format('ALTER POLICY %I ON %I.%I', policy.polname, policy.schema_name, policy.table_name)
            || coalesce(' USING (' || regexp_replace(policy.using_test, bare, once, 'g') || ')', '')
            || coalesce(' WITH CHECK (' || regexp_replace(policy.check_test, bare, once, 'g') || ')', '');
    END LOOP;
END
$$;
